# Command-line tools that run often and briefly carry their own copy of the C++ runtime: loading
# the shared one (its relocations and first-touched pages) cost about 1.5 ms a run, a fifth of a
# clip scan. The sanitizers bring their own allocation and exception runtime and keep the shared
# one.
function(halvo_own_cxx_runtime)
  if(HALVO_SANITIZE OR HALVO_TSAN)
    return()
  endif()
  foreach(target ${ARGN})
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endforeach()
endfunction()
