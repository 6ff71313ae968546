// Values quoted in error messages read as the description wrote them, cut short: the quote of a
// value as large or as deep as the file must cost no more than its first characters.
#include <gtest/gtest.h>

#include "json_values.h"

namespace {

Json nestedArrays(int depth) {
    Json value = Json::array();
    for (int i = 1; i < depth; ++i) value = Json::array({std::move(value)});
    return value;
}

TEST(Shown, QuotesShortValuesWholeAndLongOnesByTheirStart) {
    const std::string longText(1000, 'x');
    const struct {
        const char* what;
        Json value;
        std::string shown;
    } cases[] = {
        {"number", Json(-2.5), "-2.5"},
        {"string", Json("contour \"1\""), R"("contour \"1\"")"},
        {"object in an array", Json::parse(R"([1, {"b": [true, null], "a": "x"}, []])"),
         R"([1,{"a":"x","b":[true,null]},[]])"},
        {"exactly as long as shown whole", Json(std::string(38, 'y')), '"' + std::string(38, 'y') + '"'},
        {"long string", Json(longText), '"' + std::string(39, 'x') + "..."},
        {"long object key", Json::object({{longText, 1}}), "{\"" + std::string(38, 'x') + "..."},
        {"long array", Json(std::vector<int>(100000, 7)), "[7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7..."},
        {"deep array", nestedArrays(100000), std::string(40, '[') + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Shown(c.value), c.shown);
    }
}

}  // namespace
