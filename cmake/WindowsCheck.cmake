# Target windows_check: every source of the system's code compiled by mingw-w64 against the real
# Windows headers, without linking. Clashes with Windows macros, wchar_t being 16 bits there and
# calls that only the stand-in offers then fail here instead of in the first Windows build. The
# stand-in's <windows.h> stays off the include path; the SDK's areas and the root stay on it.
# Usage: windows_check(<sources>...)
find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix)

function(windows_check)
  set(dir ${CMAKE_BINARY_DIR}/windows-check)
  if(NOT MINGW_CXX)
    add_custom_target(windows_check COMMAND ${CMAKE_COMMAND} -E echo "windows_check: mingw-w64 (x86_64-w64-mingw32-g++-posix) not found"
      COMMAND ${CMAKE_COMMAND} -E false)
    return()
  endif()
  # Triangle's header through a folder of its own: all of /usr/include would hand mingw the
  # host system's C library in place of its own. It is a system header there as it is in the
  # ordinary build, so its own nested comments are not held against our code.
  file(MAKE_DIRECTORY ${dir}/triangle)
  file(CREATE_LINK ${Triangle_INCLUDE_DIR}/triangle.h ${dir}/triangle/triangle.h SYMBOLIC)
  set(flags -fsyntax-only -std=c++20 -Wall -Wextra -Werror -DHOST_RELEASE=${HOST_RELEASE}
    -I${CMAKE_SOURCE_DIR} -isystem ${dir}/triangle)
  foreach(area ${HOST_SDK_DIRS})
    list(APPEND flags -I${CMAKE_SOURCE_DIR}/host/${area})
  endforeach()
  set(stamps)
  foreach(src ${ARGN})
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${src})
    set(stamp ${dir}/${name}.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${MINGW_CXX} ${flags} -MD -MF ${stamp}.d -MT ${stamp} ${src}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${src} DEPFILE ${stamp}.d
      COMMENT "Windows check of ${name}")
    list(APPEND stamps ${stamp})
  endforeach()
  add_custom_target(windows_check DEPENDS ${stamps})
endfunction()
