#pragma once
// What the Windows code page (1252) holds at an 8-bit code.

// Whether the code page gives the byte a character to show: the control codes and the five codes
// it leaves out (0x81, 0x8D, 0x8F, 0x90, 0x9D) have none.
bool IsAnsiCharacter(unsigned char code);
