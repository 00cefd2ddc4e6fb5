# Installs the format helper's component into a staging folder and checks that pkexec would
# find it: the helper under libexec and the polkit action naming exactly that path.
file(REMOVE_RECURSE "${STAGE}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}"
          ${CMAKE_COMMAND} --install "${BUILD}" --component format_helper
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(helper "${LIBEXECDIR}/halvo/halvo-format-card")
if(NOT EXISTS "${STAGE}${helper}" OR IS_DIRECTORY "${STAGE}${helper}")
  message(FATAL_ERROR "the helper is not installed at ${helper}")
endif()
set(policy "${STAGE}${DATADIR}/polkit-1/actions/org.halvo.player.format-card.policy")
if(NOT EXISTS "${policy}")
  message(FATAL_ERROR "the polkit action is not installed at ${policy}")
endif()
file(READ "${policy}" text)
string(FIND "${text}"
       "<annotate key=\"org.freedesktop.policykit.exec.path\">${helper}</annotate>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the polkit action does not name ${helper}")
endif()
# Each format asks on its own: an approval kept for a while would let the approved process
# run the helper again on any folder.
string(FIND "${text}" "<allow_active>auth_admin</allow_active>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the polkit action does not ask for an administrator on every run")
endif()
file(REMOVE_RECURSE "${STAGE}")
