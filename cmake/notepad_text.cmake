# Copies the text file IN to OUT with CR LF line ends and a UTF-8 byte-order
# mark, the form in which every Notepad shows UTF-8 text right.
#   cmake -DIN=<file> -DOUT=<file> -P notepad_text.cmake
cmake_minimum_required(VERSION 3.25)
string(ASCII 239 187 191 bom)
file(READ "${IN}" text)
string(REGEX REPLACE "^${bom}" "" text "${text}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${bom}${text}")
