/*
 * iconv for the Windows build, restricted to Unicode's own encodings.
 *
 * MinGW-w64 has no iconv and Debian ships none for it. Poppler's C++
 * interface uses iconv for one thing only, converting its strings between
 * UTF-8 and UTF-16 (poppler::ustring::to_utf8 and from_utf8), so this
 * converter offers POSIX iconv's interface for exactly the encodings
 * "UTF-8", "UTF-16LE" and "UTF-16BE" (names compared without regard to case,
 * the hyphen optional), in any direction.
 *
 * Behaviour as POSIX describes it: iconv() converts as much of the input as
 * fits, advancing *inbuf and *outbuf past what it converted, and returns 0,
 * or (size_t)-1 with errno set to
 *   E2BIG   the output is full (convert the rest with more room),
 *   EILSEQ  the input holds an invalid sequence (*inbuf points at it): UTF-8
 *           that is overlong, encodes a surrogate or lies beyond U+10FFFF,
 *           or UTF-16 with an unpaired surrogate,
 *   EINVAL  the input ends inside a sequence (*inbuf points at its start).
 * iconv_open() fails with EINVAL for any other encoding. No byte-order mark
 * is read or written, and there is no shift state: a call with a null input
 * does nothing and returns 0.
 */
#ifndef WINDOWS_UNICODE_ICONV_H
#define WINDOWS_UNICODE_ICONV_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void *iconv_t;

iconv_t iconv_open(const char *tocode, const char *fromcode);
size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft);
int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif

#endif
