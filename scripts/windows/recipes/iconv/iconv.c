/*
 * iconv between UTF-8, UTF-16LE and UTF-16BE; see iconv.h for what it does
 * and why it exists.
 *
 * A conversion is stateless, so a descriptor is a pointer into a constant
 * table of the possible (from, to) pairs: iconv_open allocates nothing and
 * iconv_close frees nothing.
 */
#include "iconv.h"

#include <ctype.h>
#include <errno.h>
#include <stdint.h>

/* The values index the conversions table and bare_names, so the order must match in all three
   places; ENCODING_COUNT stays last to be their size. */
enum encoding { UTF_8, UTF_16LE, UTF_16BE, ENCODING_COUNT };

struct conversion {
    enum encoding from;
    enum encoding to;
};

/* Indexed as [from][to]; each entry repeats its own indices, so a descriptor alone tells iconv
   both encodings. */
static const struct conversion conversions[ENCODING_COUNT][ENCODING_COUNT] = {
    {{UTF_8, UTF_8}, {UTF_8, UTF_16LE}, {UTF_8, UTF_16BE}},
    {{UTF_16LE, UTF_8}, {UTF_16LE, UTF_16LE}, {UTF_16LE, UTF_16BE}},
    {{UTF_16BE, UTF_8}, {UTF_16BE, UTF_16LE}, {UTF_16BE, UTF_16BE}},
};

/* Case-insensitive comparison of an encoding name with one written without
 * hyphens ("UTF16LE"), skipping the hyphens of the name. */
static int name_matches(const char *name, const char *bare)
{
    /* "utf-16le" matches "UTF16LE": the hyphen is skipped and the letters are raised to upper
       case. The bare name must therefore be in upper case already. */
    for (;; ++name) {
        if (*name == '-') {
            continue;
        }
        /* The terminators are compared as well, so a name that is shorter or longer than the bare
           one fails here, and neither string is read past its end. */
        if (toupper((unsigned char)*name) != *bare) {
            return 0;
        }
        if (*bare == '\0') {
            return 1;
        }
        ++bare;
    }
}

/* Returns 1 and sets *encoding on a match; otherwise returns 0 and leaves *encoding untouched, so
   callers must check the result before using it. */
static int encoding_named(const char *name, enum encoding *encoding)
{
    static const char *const bare_names[ENCODING_COUNT] = {"UTF8", "UTF16LE", "UTF16BE"};
    int i;
    if (name == NULL) {
        return 0;
    }
    for (i = 0; i < ENCODING_COUNT; ++i) {
        if (name_matches(name, bare_names[i])) {
            *encoding = (enum encoding)i;
            return 1;
        }
    }
    return 0;
}

/* Tests by address alone, without reading through cd, so that the (iconv_t)-1 of a failed
   iconv_open is turned down before anything dereferences it. */
static int is_conversion(iconv_t cd)
{
    const struct conversion *first = &conversions[0][0];
    const struct conversion *c = (const struct conversion *)cd;
    return c >= first && c < first + ENCODING_COUNT * ENCODING_COUNT;
}

/* The target comes first in the parameters but second in the table's indices. */
iconv_t iconv_open(const char *tocode, const char *fromcode)
{
    enum encoding from, to;
    if (!encoding_named(fromcode, &from) || !encoding_named(tocode, &to)) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    return (iconv_t)&conversions[from][to];
}

int iconv_close(iconv_t cd)
{
    if (!is_conversion(cd)) {
        errno = EBADF;
        return -1;
    }
    return 0;
}

/* Outcome of decoding one character: its length in bytes, or an errno. */
struct decoded {
    /* Meaningful only when error is 0: decode_utf8 may leave the bits of an unfinished character
       here. */
    uint32_t code_point;
    size_t length;
    int error;
};

static int in_range(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

/* Well-formed UTF-8 as Unicode's table 3-7 lists it; the second byte's range
 * depends on the first, which rules out overlong forms, surrogates and code
 * points beyond U+10FFFF. */
static struct decoded decode_utf8(const unsigned char *in, size_t available)
{
    /* Starts as a failure, so each early return below reports EILSEQ unless it sets something
       else. The caller must supply at least one byte. */
    struct decoded d = {0, 0, EILSEQ};
    unsigned char lead = in[0];
    unsigned char second_low = 0x80, second_high = 0xBF;
    size_t length, i;
    if (lead < 0x80) {
        d.code_point = lead;
        d.length = 1;
        d.error = 0;
        return d;
    }
    if (in_range(lead, 0xC2, 0xDF)) {
        length = 2;
        d.code_point = lead & 0x1F;
    } else if (in_range(lead, 0xE0, 0xEF)) {
        length = 3;
        d.code_point = lead & 0x0F;
        /* Examples of what the narrowed ranges keep out: ED A0 80 would give U+D800, a surrogate,
           and F4 90 80 80 would give U+110000. */
        if (lead == 0xE0) {
            second_low = 0xA0;
        } else if (lead == 0xED) {
            second_high = 0x9F;
        }
    } else if (in_range(lead, 0xF0, 0xF4)) {
        length = 4;
        d.code_point = lead & 0x07;
        if (lead == 0xF0) {
            second_low = 0x90;
        } else if (lead == 0xF4) {
            second_high = 0x8F;
        }
    } else {
        /* A continuation byte without a lead, C0, C1, or F5 and above: none can start a character. */
        return d;
    }
    for (i = 1; i < length; ++i) {
        /* Checked before in[i] is read. EINVAL means the input ends inside a character that is
           valid so far, so more bytes may complete it; a wrong byte before the end gives EILSEQ
           instead. */
        if (i == available) {
            d.error = EINVAL;
            return d;
        }
        if (i == 1 ? !in_range(in[i], second_low, second_high) : !in_range(in[i], 0x80, 0xBF)) {
            return d;
        }
        /* Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC. */
        d.code_point = (d.code_point << 6) | (in[i] & 0x3F);
    }
    d.length = length;
    d.error = 0;
    return d;
}

static uint32_t read_unit(const unsigned char *in, int big_endian)
{
    return big_endian ? ((uint32_t)in[0] << 8 | in[1]) : ((uint32_t)in[1] << 8 | in[0]);
}

static struct decoded decode_utf16(const unsigned char *in, size_t available, int big_endian)
{
    /* EINVAL is the default here, for input that ends within a unit or between the halves of a
       surrogate pair. */
    struct decoded d = {0, 0, EINVAL};
    uint32_t unit, low;
    if (available < 2) {
        return d;
    }
    unit = read_unit(in, big_endian);
    /* A low surrogate cannot come first. */
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        d.error = EILSEQ;
        return d;
    }
    if (unit < 0xD800 || unit > 0xDBFF) {
        d.code_point = unit;
        d.length = 2;
        d.error = 0;
        return d;
    }
    if (available < 4) {
        return d;
    }
    low = read_unit(in + 2, big_endian);
    if (low < 0xDC00 || low > 0xDFFF) {
        d.error = EILSEQ;
        return d;
    }
    /* Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. */
    d.code_point = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    d.length = 4;
    d.error = 0;
    return d;
}

/* Writes up to four bytes and returns how many. It does not check for surrogates or values above
   U+10FFFF, relying on the decoders to have refused them. */
static size_t encode_utf8(uint32_t c, unsigned char *out)
{
    if (c < 0x80) {
        out[0] = (unsigned char)c;
        return 1;
    }
    if (c < 0x800) {
        out[0] = (unsigned char)(0xC0 | c >> 6);
        out[1] = (unsigned char)(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = (unsigned char)(0xE0 | c >> 12);
        out[1] = (unsigned char)(0x80 | (c >> 6 & 0x3F));
        out[2] = (unsigned char)(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = (unsigned char)(0xF0 | c >> 18);
    out[1] = (unsigned char)(0x80 | (c >> 12 & 0x3F));
    out[2] = (unsigned char)(0x80 | (c >> 6 & 0x3F));
    out[3] = (unsigned char)(0x80 | (c & 0x3F));
    return 4;
}

static void write_unit(uint32_t unit, unsigned char *out, int big_endian)
{
    out[big_endian ? 0 : 1] = (unsigned char)(unit >> 8);
    out[big_endian ? 1 : 0] = (unsigned char)(unit & 0xFF);
}

static size_t encode_utf16(uint32_t c, unsigned char *out, int big_endian)
{
    if (c < 0x10000) {
        write_unit(c, out, big_endian);
        return 2;
    }
    /* What remains fits in twenty bits, split ten and ten: U+1F600 leaves 0xF600, which gives D83D
       and DE00. */
    c -= 0x10000;
    write_unit(0xD800 | c >> 10, out, big_endian);
    write_unit(0xDC00 | (c & 0x3FF), out + 2, big_endian);
    return 4;
}

size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft)
{
    const struct conversion *conversion = (const struct conversion *)cd;
    if (!is_conversion(cd)) {
        errno = EBADF;
        return (size_t)-1;
    }
    /* No shift state to reset or to write out. */
    if (inbuf == NULL || *inbuf == NULL) {
        return 0;
    }
    while (*inbytesleft > 0) {
        const unsigned char *in = (const unsigned char *)*inbuf;
        /* Four bytes are the longest result of either encoder. */
        unsigned char encoded[4];
        size_t encoded_length, i;
        struct decoded d;
        /* Decoding also checks the input, so a conversion from an encoding to itself still refuses
           malformed text. A byte order mark is passed on as an ordinary character. */
        switch (conversion->from) {
        case UTF_8: d = decode_utf8(in, *inbytesleft); break;
        case UTF_16LE: d = decode_utf16(in, *inbytesleft, 0); break;
        default: d = decode_utf16(in, *inbytesleft, 1); break;
        }
        /* The pointers and counts still stand at the start of the failing character, with
           everything before it converted, so the caller can go on from there. */
        if (d.error != 0) {
            errno = d.error;
            return (size_t)-1;
        }
        switch (conversion->to) {
        case UTF_8: encoded_length = encode_utf8(d.code_point, encoded); break;
        case UTF_16LE: encoded_length = encode_utf16(d.code_point, encoded, 0); break;
        default: encoded_length = encode_utf16(d.code_point, encoded, 1); break;
        }
        /* Tested before anything is written, so a character is never split: with two bytes left, a
           three-byte character stays in the input for the next call. */
        if (encoded_length > *outbytesleft) {
            errno = E2BIG;
            return (size_t)-1;
        }
        for (i = 0; i < encoded_length; ++i) {
            (*outbuf)[i] = (char)encoded[i];
        }
        *outbuf += encoded_length;
        *outbytesleft -= encoded_length;
        *inbuf += d.length;
        *inbytesleft -= d.length;
    }
    /* The result counts irreversible conversions; there are none, since each encoding can hold
       every code point the decoders accept. */
    return 0;
}
