# `make windows-installer` (the target windows-installer): Brenlow-Indexer-<version>-setup.exe
# made with NSIS (data/windows/Brenlow.nsi) from a folder of its own that holds the
# program, stripped, with its help page and the DLLs and plugins it needs beside it;
# the tests' DLL stays out.
find_program(BRENLOW_MAKENSIS makensis)
find_program(BRENLOW_MINGW_STRIP x86_64-w64-mingw32-strip)
if(NOT BRENLOW_MAKENSIS OR NOT BRENLOW_MINGW_STRIP)
  message(STATUS "Windows installer skipped: makensis or x86_64-w64-mingw32-strip missing (scripts/install-deps --windows installs them)")
  return()
endif()

set(stage ${CMAKE_BINARY_DIR}/installer-stage)
set(setup ${CMAKE_BINARY_DIR}/Brenlow-Indexer-${PROJECT_VERSION}-setup.exe)

# The files the installer puts in the program's folder, each named once: the uninstaller
# removes exactly these.
set(installed_files Brenlow.exe Brenlow.html platforms/qwindows.dll styles/qwindowsvistastyle.dll)
foreach(dll ${BRENLOW_QT_DLLS} ${BRENLOW_MINGW_DLLS})
  get_filename_component(name ${dll} NAME)
  list(APPEND installed_files ${name})
endforeach()
set(delete_lines "; Written by cmake/WindowsInstaller.cmake: the files the installer puts in place.\n")
foreach(file ${installed_files})
  string(REPLACE "/" "\\" file ${file})
  string(APPEND delete_lines "Delete \"$INSTDIR\\${file}\"\n")
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/installer-files.nsh CONTENT "${delete_lines}")

add_custom_command(OUTPUT ${setup}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/platforms ${stage}/styles
  COMMAND ${BRENLOW_MINGW_STRIP} -o ${stage}/Brenlow.exe $<TARGET_FILE:Brenlow>
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/Brenlow.html ${stage}/Brenlow.html
  COMMAND ${CMAKE_COMMAND} -E copy ${BRENLOW_QT_DLLS} ${BRENLOW_MINGW_DLLS} ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy ${BRENLOW_QT_PLATFORM_PLUGIN} ${stage}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy ${BRENLOW_QT_STYLE_PLUGIN} ${stage}/styles
  COMMAND ${BRENLOW_MAKENSIS} -V2 -NOCD
          -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage} -DFILE_LIST=${CMAKE_BINARY_DIR}/installer-files.nsh
          -DICON=${PROJECT_SOURCE_DIR}/data/icons/org.brenlow.Indexer.ico -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
          -DOUTFILE=${setup} ${PROJECT_SOURCE_DIR}/data/windows/Brenlow.nsi
  DEPENDS Brenlow ${PROJECT_SOURCE_DIR}/data/windows/Brenlow.nsi ${PROJECT_SOURCE_DIR}/docs/Brenlow.html
          ${CMAKE_BINARY_DIR}/installer-files.nsh
  COMMENT "Building ${setup}"
  VERBATIM)
add_custom_target(windows-installer DEPENDS ${setup})
