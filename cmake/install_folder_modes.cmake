# Declared last, so it runs after every install rule: the folders an install made under a
# private umask (077 of a careful administrator, or of a package build) become readable by
# everyone, 0755 as a system's folders are. Only folders below the install prefix (and, in a
# staged install, those between DESTDIR and the prefix) are touched, and only too private ones.
install(CODE [[
  set(halvo_stage "$ENV{DESTDIR}")
  set(halvo_prefix "${halvo_stage}${CMAKE_INSTALL_PREFIX}")
  if(halvo_stage)
    set(halvo_top "${halvo_stage}")
  else()
    set(halvo_top "${halvo_prefix}")
  endif()
  set(halvo_folders)
  foreach(halvo_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    # The manifest names files without the staging folder.
    get_filename_component(halvo_folder "${halvo_stage}${halvo_file}" DIRECTORY)
    while(NOT halvo_folder STREQUAL halvo_top)
      string(FIND "${halvo_folder}" "${halvo_top}/" halvo_at)
      if(NOT halvo_at EQUAL 0)
        break()
      endif()
      list(APPEND halvo_folders "${halvo_folder}")
      get_filename_component(halvo_folder "${halvo_folder}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES halvo_folders)
  foreach(halvo_folder IN LISTS halvo_folders)
    execute_process(COMMAND stat -c %a "${halvo_folder}" OUTPUT_VARIABLE halvo_mode
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    # Read and search for group and others (5 or 7), else too private.
    if(NOT halvo_mode MATCHES "[57][57]$")
      file(CHMOD "${halvo_folder}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
           GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
]] ALL_COMPONENTS)
