# Compiles every source of one layer, its subfolders included, for Windows with
# -fsyntax-only: Debian's mingw-w64 compiler against the Linux Qt headers. The compiler
# defines _WIN32, so Qt takes its Windows branches (Q_OS_WIN) and so do ours; nothing is
# linked or run. Qt's headers are system headers here, since they warn about dllimport
# under this compiler.
#
#   cmake -DCOMPILER=... -DSOURCE_DIR=<src> -DLAYER=<folder> -DQT_INCLUDES=<a|b|...> -P WindowsSyntaxCheck.cmake
foreach(var COMPILER SOURCE_DIR LAYER QT_INCLUDES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WindowsSyntaxCheck: ${var} not given")
  endif()
endforeach()

string(REPLACE "|" ";" qt_includes "${QT_INCLUDES}")
set(flags -std=c++20 -fsyntax-only -Wall -Wextra -Werror
          -DQT_NO_KEYWORDS -DUNICODE -D_UNICODE -I${SOURCE_DIR})
foreach(dir ${qt_includes})
  list(APPEND flags -isystem ${dir})
endforeach()

file(GLOB_RECURSE sources ${SOURCE_DIR}/${LAYER}/*.cpp)
if(NOT sources)
  message(FATAL_ERROR "WindowsSyntaxCheck: no sources in ${SOURCE_DIR}/${LAYER}")
endif()
set(failed)
foreach(source ${sources})
  execute_process(COMMAND ${COMPILER} ${flags} ${source}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message("${output}")
    list(APPEND failed ${source})
  endif()
endforeach()
list(LENGTH sources total)
list(LENGTH failed failures)
if(failed)
  string(REPLACE ";" "\n  " names "${failed}")
  message(FATAL_ERROR "${failures} of ${total} sources do not compile for Windows:\n  ${names}")
endif()
message("${total} of ${total} sources compile for Windows")
