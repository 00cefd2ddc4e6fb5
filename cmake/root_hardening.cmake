# The distribution's hardening for code that runs as root on a user's request (the format
# helper and every object linked into it): halvo_harden_root_code(TARGET...).
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)

set(HALVO_ROOT_HARDENING -fstack-protector-strong)
check_cxx_compiler_flag(-fstack-clash-protection HALVO_HAS_STACK_CLASH_PROTECTION)
if(HALVO_HAS_STACK_CLASH_PROTECTION)
  list(APPEND HALVO_ROOT_HARDENING -fstack-clash-protection)
endif()
check_cxx_compiler_flag(-fcf-protection HALVO_HAS_CF_PROTECTION)
if(HALVO_HAS_CF_PROTECTION)
  list(APPEND HALVO_ROOT_HARDENING -fcf-protection)
endif()
# Level 3 needs the compiler's dynamic object sizes and glibc 2.34.
check_cxx_source_compiles([[
#include <features.h>
#if !defined(__has_builtin) || !__GLIBC_PREREQ(2, 34)
#error no _FORTIFY_SOURCE=3
#elif !__has_builtin(__builtin_dynamic_object_size)
#error no _FORTIFY_SOURCE=3
#endif
int main() { return 0; }
]] HALVO_HAS_FORTIFY_SOURCE_3)
if(HALVO_HAS_FORTIFY_SOURCE_3)
  set(HALVO_FORTIFY_LEVEL 3)
else()
  set(HALVO_FORTIFY_LEVEL 2)
endif()

function(halvo_harden_root_code)
  # Sanitizers bring checks of their own and clash with fortified calls.
  if(HALVO_SANITIZE)
    return()
  endif()
  foreach(target ${ARGN})
    # Fortified calls need an optimised build; a debug build would only warn.
    target_compile_options(${target} PRIVATE ${HALVO_ROOT_HARDENING} -U_FORTIFY_SOURCE
                           $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=${HALVO_FORTIFY_LEVEL}>)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE -Wl,-z,relro,-z,now)
    endif()
  endforeach()
endfunction()
