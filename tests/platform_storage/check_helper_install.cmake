# Installs the format helper's component into a staging folder and checks that pkexec would
# find it: the helper under libexec and the polkit action naming exactly that path, in folders
# everyone may read though the administrator's umask is private.
file(REMOVE_RECURSE "${STAGE}")
execute_process(
  COMMAND sh -c "umask 077 && exec \"$0\" -E env \"DESTDIR=$1\" \"$0\" --install \"$2\" --component format_helper"
          ${CMAKE_COMMAND} ${STAGE} ${BUILD}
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
# The administrator's prompt names the card: pkexec's command line holds its folder and device.
string(FIND "${text}" "$(command_line)</message>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the polkit action's message does not name the card")
endif()
# Each format asks on its own: an approval kept for a while would let the approved process
# run the helper again on any folder.
string(FIND "${text}" "<allow_active>auth_admin</allow_active>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the polkit action does not ask for an administrator on every run")
endif()
foreach(folder "${LIBEXECDIR}/halvo" "${DATADIR}/polkit-1/actions")
  execute_process(COMMAND stat -c %a "${STAGE}${folder}" OUTPUT_VARIABLE mode
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT mode STREQUAL "755")
    message(FATAL_ERROR "${folder} is installed with mode ${mode}, not 755")
  endif()
endforeach()
file(REMOVE_RECURSE "${STAGE}")
