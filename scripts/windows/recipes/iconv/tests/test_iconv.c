/*
 * Tests of the UTF-8/UTF-16 iconv (../iconv.h). Plain C, so that the same
 * file runs natively on the build host (the dependency build does that) and
 * cross-compiled under Wine. Prints one line per failed check; the exit
 * status is the number of failures (0: all passed).
 */
#include "iconv.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

/* Runs the converter through a table of whole-input conversions, then through hand-written
   scenarios that a table row cannot express: a conversion resumed after a full output, refused
   encoding names, a null input and bad descriptors. Every expectation goes through one reporting
   function, which adds to a shared failure count that becomes the exit status. A failed
   expectation does not end the run; only a table row whose descriptor cannot be opened is
   abandoned early. */
static int failures;

/* Returns nothing and lets the caller continue, so a caller that cannot go on after a failure has
   to test the condition again itself. */
static void check(int condition, const char *what, const char *detail)
{
    if (!condition) {
        printf("FAILED: %s: %s\n", what, detail);
        ++failures;
    }
}

/* One conversion of a whole input with ample room, and what it must give. */
struct conversion_case {
    const char *what;
    const char *from;
    const char *to;
    const char *input;
    size_t input_length;
    const char *expected; /* output, or NULL when the call must fail */
    size_t expected_length;
    /* Compared only when expected is NULL; rows that succeed leave it 0. */
    int expected_errno;
    /* Counted in bytes, not characters: for UTF-16LE "a\0\x3D\xD8" it is 2, the whole of "a", with
       the cut pair left unread. */
    size_t expected_consumed; /* input bytes converted before a failure */
};

/* Fills two neighbouring fields, pointer and length. sizeof keeps embedded zero bytes, where
   strlen would stop at the first: BYTES("A\0b\0" "1\0") gives 6. It needs a literal, since sizeof
   a pointer would give the pointer's own size. */
#define BYTES(literal) literal, sizeof(literal) - 1

/* Some literals are split because an escape would otherwise swallow the next character: "\0"
   before "1" would read as octal 01, and "\xDE" before "a" as a longer hex number. Surrogate
   example: U+1F600 less 0x10000 is 0xF600, whose top ten bits 0x3D give D83D and low ten bits
   0x200 give DE00, stored little-endian as 3D D8 00 DE. */
static const struct conversion_case conversion_cases[] = {
    {"ASCII to UTF-16LE", "UTF-8", "UTF-16LE", BYTES("Ab1"), BYTES("A\0b\0" "1\0"), 0, 0},
    {"Cyrillic to UTF-16LE", "UTF-8", "UTF-16LE", BYTES("\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82"),
        BYTES("\x1E\x04\x42\x04\x47\x04\x51\x04\x42\x04"), 0, 0},
    {"three-byte to UTF-16BE", "utf-8", "utf-16be", BYTES("caf\xC3\xA9 \xE2\x82\xAC"),
        BYTES("\0c\0a\0f\0\xE9\0 \x20\xAC"), 0, 0},
    {"astral to a surrogate pair", "UTF8", "UTF16LE", BYTES("\xF0\x9F\x98\x80"), BYTES("\x3D\xD8\x00\xDE"), 0, 0},
    {"range ends", "UTF-8", "UTF-16BE", BYTES("\x00\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"),
        BYTES("\x00\x00\xFF\xFF\xD8\x00\xDC\x00\xDB\xFF\xDF\xFF"), 0, 0},
    {"UTF-16LE to UTF-8", "UTF-16LE", "UTF-8", BYTES("\x1E\x04\x3D\xD8\x00\xDE" "a\0"),
        BYTES("\xD0\x9E\xF0\x9F\x98\x80" "a"), 0, 0},
    {"UTF-16BE to UTF-16LE", "UTF-16BE", "UTF-16LE", BYTES("\xD8\x3D\xDE\x00\x00z"), BYTES("\x3D\xD8\x00\xDEz\0"), 0, 0},
    {"empty input", "UTF-8", "UTF-16LE", "", 0, "", 0, 0, 0},

    {"overlong slash", "UTF-8", "UTF-16LE", BYTES("a\xC0\xAF"), NULL, 0, EILSEQ, 1},
    {"overlong three-byte", "UTF-8", "UTF-16LE", BYTES("\xE0\x80\xAF"), NULL, 0, EILSEQ, 0},
    {"UTF-8 surrogate", "UTF-8", "UTF-16LE", BYTES("ab\xED\xA0\x80"), NULL, 0, EILSEQ, 2},
    {"beyond U+10FFFF", "UTF-8", "UTF-16LE", BYTES("\xF4\x90\x80\x80"), NULL, 0, EILSEQ, 0},
    {"lead byte F5", "UTF-8", "UTF-16LE", BYTES("\xF5\x80\x80\x80"), NULL, 0, EILSEQ, 0},
    {"lone continuation byte", "UTF-8", "UTF-16LE", BYTES("x\x80"), NULL, 0, EILSEQ, 1},
    {"bad second byte before the end", "UTF-8", "UTF-16LE", BYTES("\xE2\x41"), NULL, 0, EILSEQ, 0},
    {"UTF-8 cut at the end", "UTF-8", "UTF-16LE", BYTES("ok\xE2\x82"), NULL, 0, EINVAL, 2},
    {"lone low surrogate", "UTF-16LE", "UTF-8", BYTES("a\0\x00\xDC"), NULL, 0, EILSEQ, 2},
    {"high surrogate without low", "UTF-16BE", "UTF-8", BYTES("\xD8\x00\x00\x41"), NULL, 0, EILSEQ, 0},
    {"surrogate pair cut at the end", "UTF-16LE", "UTF-8", BYTES("a\0\x3D\xD8"), NULL, 0, EINVAL, 2},
    {"high surrogate and one byte", "UTF-16LE", "UTF-8", BYTES("\x3D\xD8\x00"), NULL, 0, EINVAL, 0},
    {"odd byte count", "UTF-16LE", "UTF-8", BYTES("a\0b"), NULL, 0, EINVAL, 2},
};

static void run_conversion_case(const struct conversion_case *c)
{
    /* The longest expected output in the table is 12 bytes, so no row should meet E2BIG. */
    char output[64];
    /* iconv takes a char ** and so the const is cast away, but the bytes belong to a string
       literal and must not be written. */
    char *in = (char *)c->input;
    size_t in_left = c->input_length;
    char *out = output;
    size_t out_left = sizeof output;
    size_t result;
    /* The target comes first here, the reverse of the from, to order in the table. */
    iconv_t cd = iconv_open(c->to, c->from);
    check(cd != (iconv_t)-1, c->what, "iconv_open failed");
    if (cd == (iconv_t)-1) {
        return;
    }
    /* Cleared so that a value left by an earlier row cannot pass for this call's error. */
    errno = 0;
    result = iconv(cd, &in, &in_left, &out, &out_left);
    if (c->expected != NULL) {
        check(result == 0, c->what, "conversion failed");
        check(in_left == 0, c->what, "input left over");
        /* The length is compared first, so memcmp looks only at bytes the call produced. */
        check((size_t)(out - output) == c->expected_length && memcmp(output, c->expected, c->expected_length) == 0,
            c->what, "wrong output");
    } else {
        check(result == (size_t)-1, c->what, "invalid input accepted");
        check(errno == c->expected_errno, c->what, "wrong errno");
        check((size_t)(in - c->input) == c->expected_consumed, c->what, "input pointer not at the bad sequence");
        /* For "ab\xED\xA0\x80" the pointer stops at offset 2 and 5 - 2 = 3 bytes remain. */
        check(in_left == c->input_length - c->expected_consumed, c->what, "input count does not match its pointer");
    }
    /* Holds after failures too, since characters before the bad sequence may already have been
       written. */
    check(out_left == sizeof output - (size_t)(out - output), c->what, "output count does not match its pointer");
    check(iconv_close(cd) == 0, c->what, "iconv_close failed");
}

/* The way Poppler's ustring::to_utf8 and from_utf8 call it: a first call
 * whose output is too small stops at a character boundary with E2BIG, and a
 * second call with more room converts the rest. */
static void test_output_too_small(void)
{
    static const char input[] = "\xD0\x9E\xF0\x9F\x98\x80z"; /* 2 + 4 + 1 bytes */
    char output[8];
    char *in = (char *)input;
    size_t in_left = sizeof input - 1;
    char *out = output;
    size_t out_left = 4; /* room for U+041E and half a surrogate pair */
    iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
    errno = 0;
    check(iconv(cd, &in, &in_left, &out, &out_left) == (size_t)-1 && errno == E2BIG, "small output", "no E2BIG");
    /* The pair needs 4 bytes and only 2 are left, so neither half may be written and its input
       stays unread. */
    check(in == input + 2 && out == output + 2 && out_left == 2, "small output", "did not stop after U+041E");
    /* Only the count grows; the pointers stay where the first call left them. The 2 unused bytes
       plus 4 make 6, exactly the pair and "z", and fill output to its 8 bytes. */
    out_left += 4;
    check(iconv(cd, &in, &in_left, &out, &out_left) == 0 && in_left == 0, "small output", "rest not converted");
    check(out - output == 8 && memcmp(output, "\x1E\x04\x3D\xD8\x00\xDE" "z\0", 8) == 0, "small output",
        "wrong output");
    iconv_close(cd);
}

static void test_unknown_encodings(void)
{
    /* Near misses matter here: "UTF-16" names no byte order, and a suffix such as "//IGNORE" must
       not be skipped over. */
    static const char *const names[] = {"ISO-8859-1", "UTF-16", "UTF-32LE", "", "UTF-8//IGNORE"};
    size_t i;
    for (i = 0; i < sizeof names / sizeof names[0]; ++i) {
        errno = 0;
        check(iconv_open(names[i], "UTF-8") == (iconv_t)-1 && errno == EINVAL, names[i], "accepted as target");
        errno = 0;
        check(iconv_open("UTF-8", names[i]) == (iconv_t)-1 && errno == EINVAL, names[i], "accepted as source");
    }
}

static void test_null_input_and_bad_descriptor(void)
{
    char output[4];
    char *out = output;
    size_t out_left = sizeof output;
    /* Its address gives a non-null pointer that iconv_open never returned. */
    int not_a_descriptor = 0;
    iconv_t cd = iconv_open("UTF-8", "UTF-16BE");
    check(iconv(cd, NULL, NULL, &out, &out_left) == 0 && out == output && out_left == sizeof output, "null input",
        "wrote or failed");
    iconv_close(cd);
    errno = 0;
    /* The input is null as well, so this passes only if the descriptor is examined before the
       null-input shortcut returns 0. */
    check(iconv((iconv_t)&not_a_descriptor, NULL, NULL, NULL, NULL) == (size_t)-1 && errno == EBADF, "bad descriptor",
        "iconv accepted it");
    errno = 0;
    /* (iconv_t)-1 is what a failed iconv_open returns, so closing it unchecked must give an error. */
    check(iconv_close((iconv_t)-1) == -1 && errno == EBADF, "bad descriptor", "iconv_close accepted it");
}

int main(void)
{
    size_t i;
    for (i = 0; i < sizeof conversion_cases / sizeof conversion_cases[0]; ++i) {
        /* Each row opens and closes its own descriptor, so rows can be added or reordered freely. */
        run_conversion_case(&conversion_cases[i]);
    }
    test_output_too_small();
    test_unknown_encodings();
    test_null_input_and_bad_descriptor();
    printf("%s: %d failed check(s)\n", failures == 0 ? "passed" : "FAILED", failures);
    return failures;
}
