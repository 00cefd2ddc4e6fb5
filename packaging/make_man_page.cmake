# Writes a program's manual page from its own --help, with a section per sub-command made from
# the sub-command's --help, compressed as Debian wants it.
#   cmake -DPROGRAM=path -DNAME=text -DVERSION=x.y.z -DOUTPUT=page.1.gz -DHELP2MAN=path
#         -P make_man_page.cmake
get_filename_component(program_name "${PROGRAM}" NAME)
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${program_name} --help failed: ${status}")
endif()

# CLI11 lists sub-commands under "Subcommands:", one per line, indented.
set(commands)
string(REGEX MATCH "\nSubcommands:\n(  [^\n]*\n?)+" listing "${help}")
string(REGEX MATCHALL "\n  [^ \n]+" names "${listing}")
foreach(name ${names})
  string(STRIP "${name}" name)
  list(APPEND commands "${name}")
endforeach()

set(include_option)
if(commands)
  set(include "${OUTPUT}.include")
  set(include_option "--include=${include}")
  file(WRITE "${include}" "[COMMANDS]\n")
  foreach(command ${commands})
    execute_process(COMMAND "${PROGRAM}" ${command} --help OUTPUT_VARIABLE text
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${program_name} ${command} --help failed: ${status}")
    endif()
    # Kept as written: roff's escape character doubled, a line's leading dot or quote made text.
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    file(APPEND "${include}" ".SS \"${program_name} ${command}\"\n.nf\n${text}.fi\n")
  endforeach()
endif()

set(page "${OUTPUT}.page")
execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1 "--name=${NAME}" "--version-string=${VERSION}"
          ${include_option} "--output=${page}" "${PROGRAM}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${program_name}: ${status}")
endif()
execute_process(COMMAND gzip -9n --stdout "${page}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${page}: ${status}")
endif()
file(REMOVE "${page}" "${OUTPUT}.include")
