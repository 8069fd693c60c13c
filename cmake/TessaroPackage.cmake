# The release a Windows player downloads:
#
#   cmake --build --preset windows --target package
#
# makes build/windows/Tessaro-<version>-win64.zip, which unpacks into a folder
# of that name holding the game (TessaroWin32.exe), the command-line tool
# (tessaro.exe) and the players' read-me files in English and Japanese
# (ReadMe-en.txt, ReadMe-ja.txt: UTF-8 with Windows line ends, so that every
# editor on Windows shows them right).

install(TARGETS TessaroWin32 tessaro RUNTIME DESTINATION .)
foreach(lang en ja)
    configure_file(${PROJECT_SOURCE_DIR}/Packaging/ReadMe-${lang}.txt.in
                   ${PROJECT_BINARY_DIR}/Packaging/ReadMe-${lang}.txt @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${PROJECT_BINARY_DIR}/Packaging/ReadMe-${lang}.txt DESTINATION .)
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Tessaro)
set(CPACK_PACKAGE_VENDOR Tessaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dice minishogi for Windows")
set(CPACK_PACKAGE_FILE_NAME Tessaro-${PROJECT_VERSION}-win64)
# The programs without their symbols: what a player runs needs none.
set(CPACK_STRIP_FILES ON)
include(CPack)
