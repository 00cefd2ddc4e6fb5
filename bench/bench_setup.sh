# The common start of the benchmark scripts: installs the peer program's package, builds the
# targets in Release (in $HALVO_BENCH_BUILD_DIR, default build-bench) and makes a work folder
# that is removed at exit.
#   source bench/bench_setup.sh PEER_PACKAGE TARGET...    (sets root, build and work)
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HALVO_BENCH_BUILD_DIR:-$root/build-bench}"

"$root/scripts/setup" "$1"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVO_BENCH=ON >/dev/null
cmake --build "$build" --target "${@:2}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
