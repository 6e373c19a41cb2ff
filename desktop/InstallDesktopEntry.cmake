# Writes the desktop entry at install time, when the prefix is known for certain (cmake --install
# --prefix may name another than the one configured): the entry starts the program by its full
# path, so that a prefix outside the search path works as well as /usr.
set(program "${CMAKE_INSTALL_PREFIX}/bin/quiltmarker")
# Within the quotes of an Exec key these four are escaped with a backslash, and then every
# backslash once more as in any text value; a percent sign is doubled.
string(REPLACE "\\" "\\\\" program "${program}")
foreach(special "\"" "`" "$")
  string(REPLACE "${special}" "\\${special}" program "${program}")
endforeach()
string(REPLACE "\\" "\\\\" program "${program}")
string(REPLACE "%" "%%" program "${program}")
set(QM_EXEC "\"${program}\"")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/quiltmarker.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${QM_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
