// Bounded operations on zero-terminated (C) and length-prefixed strings.
// Every size argument is the size of the destination buffer.
#pragma once
#include <cstddef>

int SUstrlen(const char* s);
void SUmemmove(void* dst, const void* src, size_t n);
// Appends at most n characters of src to dst and terminates it. The caller
// guarantees room for them.
void SUstrncat(char* dst, const char* src, size_t n);
// Empties dst, copies at most size - 1 characters and terminates; returns dst.
char* SUsafestrncpy(char* dst, const char* src, size_t size);
// Appends at most size - strlen(dst) - 1 characters; returns dst.
char* SUsafestrncat(char* dst, const char* src, size_t size);
// C string to length-prefixed in place; null (string unchanged) for 256+ characters.
unsigned char* SUctopstr(char* s);
// Length-prefixed to C string in place; the buffer needs room for 256 bytes.
char* SUptocstr(unsigned char* s);
unsigned char* SUpstrcpy(unsigned char* dst, const unsigned char* src);
// Appends b to a, keeping a at most 255 characters.
void QVR_merge2PStrings(unsigned char* a, const unsigned char* b);
