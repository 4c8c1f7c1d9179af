/*
 * Pins down what callers may expect of the JSON helpers. ParseJson accepts text within a byte
 * limit and a nesting limit and returns an optional document; on failure it fills the error
 * string, if one is given, with the place and kind of the fault but none of the text. The readers
 * report no errors: a missing key, a wrong type or a number that does not fit reads as zero,
 * empty, false or a null pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/Json.h"

namespace {

// Nested(3) is "[[[]]]", which is valid JSON, so only the depth limit can be a reason to refuse
// it.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

TEST(JsonParseTest, RejectsWhatIsNotAUsableDocument) {
    struct Case {
        // A std::string can hold NUL bytes, but only if built with a length: 7 bytes of document,
        // 2 NULs and 7 letters make the 16 given below. The first NUL is then byte 8, as positions
        // count from 1.
        std::string text;
        // The text with ten digits is 18 bytes long: it fails here with a limit of 16 and passes
        // with 18 in the test of accepted documents, so the limit itself is allowed.
        size_t maxBytes;
        const char* errorFragment;
    } cases[] = {
        {"", kJsonDefaultMaxBytes, "empty"},
        {" \n\t ", kJsonDefaultMaxBytes, "empty"},
        {"{", kJsonDefaultMaxBytes, "parse error"},
        {"{\"a\":}", kJsonDefaultMaxBytes, "parse error"},
        {"[1,2", kJsonDefaultMaxBytes, "parse error"},
        {"{} trailing", kJsonDefaultMaxBytes, "parse error"},
        {"{'a':1}", kJsonDefaultMaxBytes, "parse error"},
        {"{\"a\":\"\xff\"}", kJsonDefaultMaxBytes, "UTF-8"},
        {"{\"a\":1e400}", kJsonDefaultMaxBytes, "overflow"},
        // A NUL once ended the text, so whatever followed a document was taken with it.
        {std::string("{\"a\":1}\0\0garbage", 16), kJsonDefaultMaxBytes,
         "a NUL byte at line 1, column 8 (byte 8)"},
        {std::string("{\"a\":\"x\0\"}", 10), kJsonDefaultMaxBytes, "a NUL byte at"},
        {"{\"a\":1}\n\n  garbage", kJsonDefaultMaxBytes, "parse error at line 3, column 3"},
        {"{\"a\":\"\x01\"}", kJsonDefaultMaxBytes, "control character"},
        {"{\"a\": [1, 2", kJsonDefaultMaxBytes, "ends too early"},
        // A whole document with more after it is not one that ends too early.
        {"{\"a\": 1}}", kJsonDefaultMaxBytes, "more text after the end of the document"},
        {"{\"a\": 1}\n[2]", kJsonDefaultMaxBytes, "more text after the end of the document"},
        {"[1] x", kJsonDefaultMaxBytes, "more text after the end of the document"},
        {"{\"a\":\"0123456789\"}", 16, "too large"},
        {Nested(kJsonDefaultMaxDepth + 1), kJsonDefaultMaxBytes, "nesting"},
        {Nested(100000), kJsonDefaultMaxBytes, "nesting"},
        {std::string(kJsonDefaultMaxBytes + 1, ' ') + "{}", kJsonDefaultMaxBytes, "too large"},
    };
    for (const Case& c : cases) {
        // Cut short because some of the texts run to many thousands of characters.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, &error, c.maxBytes).has_value());
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
        EXPECT_FALSE(ParseJson(c.text, nullptr, c.maxBytes).has_value());  // no error sink
    }
}

// The text may be any local file a setting points at: a message says where parsing stopped and
// what kind of fault it met, and repeats none of the text.
TEST(JsonParseTest, ErrorsNeverQuoteTheText) {
    // The marked word stands where a parser might echo it: as a bad token, around a faulty byte,
    // after a finished document, after a number that overflows and in an unfinished array.
    const std::string cases[] = {
        "{\"k\": SECRETWORD}",
        "SECRETWORD",
        "{\"k\": \"SECRET\x01WORD\"}",
        "{\"k\": \"SECRET\xffWORD\"}",
        "{\"k\": 1} SECRETWORD",
        "{\"k\": 9e999999, \"SECRETWORD\": 1}",
        "[\"SECRETWORD\"",
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(ParseJson(text, &error).has_value()) << text;
        // The halves are searched for separately, because a faulty byte splits the word in two of
        // the cases.
        EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
        EXPECT_EQ(error.find("WORD"), std::string::npos) << error;
        // The JSON library's own messages use "U+" and "last read" when they show input, so
        // finding either would mean that such a message got through.
        EXPECT_EQ(error.find("U+"), std::string::npos) << error;
        EXPECT_EQ(error.find("last read"), std::string::npos) << error;
    }
}

TEST(JsonParseTest, AcceptsDocumentsWithinTheLimits) {
    struct Case {
        // The last text has an escaped quote inside its string. A depth count that took it for the
        // end of the string would wrongly count the braces after it.
        std::string text;
        size_t maxBytes;
    } cases[] = {
        {"{}", kJsonDefaultMaxBytes},
        {"[1, 2, 3]", kJsonDefaultMaxBytes},
        {"42", kJsonDefaultMaxBytes},
        {"\xEF\xBB\xBF{\"a\":1}", kJsonDefaultMaxBytes},  // byte-order mark
        {"{\"a\":\"0123456789\"}", 18},                   // exactly at the size limit
        {Nested(kJsonDefaultMaxDepth), kJsonDefaultMaxBytes},
        // Brackets inside strings are text, not nesting.
        {"{\"s\":\"" + std::string(500, '[') + "\\\"{{{\"}", kJsonDefaultMaxBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // Starts with old text, because success must also clear the string: callers may reuse one
        // for several parses.
        std::string error = "stale";
        EXPECT_TRUE(ParseJson(c.text, &error, c.maxBytes).has_value()) << error;
        EXPECT_TRUE(error.empty());
    }
}

TEST(JsonReadTest, MissingAndWrongTypesReadAsZeroOrEmpty) {
    const Json doc = *ParseJson(R"({
        "i": 3, "neg": -7, "f": 2.9, "nf": -2.9, "s": "3", "b": true, "no": false,
        "huge": 100000000000000000000, "u": 4000000000, "i64": -3000000000,
        "null": null, "obj": {"x": 1}, "arr": [1, 2], "fbig": 1e300, "txt": "hello"
    })");
    struct IntCase {
        const char* key;
        // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. The string "3" and true
        // are not converted, and 4000000000, above the int maximum of 2147483647, gives 0 instead
        // of wrapping or being clamped.
        int expected;
    } ints[] = {
        {"i", 3}, {"neg", -7}, {"f", 2},    {"nf", -2}, {"s", 0},   {"b", 0},    {"huge", 0},
        {"u", 0}, {"i64", 0},  {"null", 0}, {"obj", 0}, {"arr", 0}, {"fbig", 0}, {"absent", 0},
    };
    for (const IntCase& c : ints) EXPECT_EQ(JsonInt(doc, c.key), c.expected) << c.key;

    struct FloatCase {
        const char* key;
        float expected;
    } floats[] = {
        {"f", 2.9f},    {"i", 3.0f},    {"neg", -7.0f}, {"s", 0.0f},      {"b", 0.0f},
        {"fbig", 0.0f}, {"null", 0.0f}, {"arr", 0.0f},  {"absent", 0.0f},
    };
    for (const FloatCase& c : floats) EXPECT_FLOAT_EQ(JsonFloat(doc, c.key), c.expected) << c.key;
    // 1e300 fits a double but is far above the float maximum of about 3.4e38, so the float reader
    // above gives 0 for the same key.
    EXPECT_DOUBLE_EQ(JsonDouble(doc, "fbig"), 1e300);
    EXPECT_DOUBLE_EQ(JsonDouble(doc, "s"), 0.0);

    EXPECT_EQ(JsonString(doc, "txt"), "hello");
    EXPECT_EQ(JsonString(doc, "s"), "3");
    // Numbers are not turned into text, just as the text "3" is not read as a number.
    EXPECT_EQ(JsonString(doc, "i"), "");
    EXPECT_EQ(JsonString(doc, "null"), "");
    EXPECT_EQ(JsonString(doc, "absent"), "");

    EXPECT_TRUE(JsonBool(doc, "b"));
    EXPECT_FALSE(JsonBool(doc, "no"));
    // Only a real true counts: neither the number 3 nor a filled string does.
    EXPECT_FALSE(JsonBool(doc, "i"));
    EXPECT_FALSE(JsonBool(doc, "txt"));
    EXPECT_FALSE(JsonBool(doc, "absent"));

    // A null result would be dereferenced on the next line, so the test has to stop here if there
    // is one.
    ASSERT_NE(JsonObject(doc, "obj"), nullptr);
    EXPECT_EQ(JsonInt(*JsonObject(doc, "obj"), "x"), 1);
    EXPECT_EQ(JsonObject(doc, "arr"), nullptr);
    EXPECT_EQ(JsonObject(doc, "absent"), nullptr);
    ASSERT_NE(JsonArray(doc, "arr"), nullptr);
    EXPECT_EQ(JsonArray(doc, "arr")->size(), 2u);
    EXPECT_EQ(JsonArray(doc, "obj"), nullptr);
}

TEST(JsonReadTest, KeysOfSomethingThatIsNotAnObjectReadAsEmpty) {
    // The third text is a string equal to the key looked up, which must still not count as a
    // member.
    for (const char* text : {"[1, 2]", "7", "\"i\"", "null"}) {
        SCOPED_TRACE(text);
        const Json v = *ParseJson(text);
        EXPECT_EQ(JsonInt(v, "i"), 0);
        EXPECT_EQ(JsonString(v, "i"), "");
        EXPECT_EQ(JsonObject(v, "i"), nullptr);
        EXPECT_EQ(JsonArray(v, "i"), nullptr);
    }
}

TEST(JsonReadTest, ValueReadersForArrayElements) {
    // Holds both ends of the int range and the first value past it: the ends read as they are, and
    // 2147483648 reads as 0.
    const Json arr = *ParseJson(R"([1, 2.5, "x", true, -2147483648, 2147483647, 2147483648])");
    EXPECT_EQ(JsonAsInt(arr[0]), 1);
    EXPECT_EQ(JsonAsInt(arr[1]), 2);
    EXPECT_EQ(JsonAsInt(arr[2]), 0);
    EXPECT_EQ(JsonAsInt(arr[4]), -2147483648);
    EXPECT_EQ(JsonAsInt(arr[5]), 2147483647);
    EXPECT_EQ(JsonAsInt(arr[6]), 0);
    EXPECT_FLOAT_EQ(JsonAsFloat(arr[1]), 2.5f);
    EXPECT_EQ(JsonAsString(arr[2]), "x");
    EXPECT_TRUE(JsonAsBool(arr[3]));
    // The number 1 is not taken for true in an array either.
    EXPECT_FALSE(JsonAsBool(arr[0]));
}
