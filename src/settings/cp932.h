// The settings files are CP932 text: a character is one byte or a lead byte and one more.
#pragma once

inline bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
