/*
 * Compares the exact JSON text a DumpValue prints, since number format, escaping and key order all
 * count. The expectations on text go through printed(), which hands the value to toJson and
 * renders the result with jsonText. A table covers single values of many C++ types, and the tests
 * after it cover nesting, null turning into a container, replaced keys, copies and a wrong use
 * that must throw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/automation.h"
#include "engine/core/dump_value.h"

namespace eng {
namespace {

// The text the automation prints for a dump value.
std::string printed(DumpValue value) { return jsonText(toJson(std::move(value))); }

struct ValueCase {
  const char* what;
  DumpValue value;
  const char* text;
};

TEST(DumpValue, PrintsEachKindOfValueAsTheJsonOfThatKind) {
  const std::string stdText = "std::string";
  // Numbers have to keep their type on the way through. 9007199254740993 is 2^53 + 1, which a
  // double would round to ...992, and 3.0 must print with its point while the int 3 prints without
  // one. 0.1f is widened to double first, so it shows the digits of the nearest float.
  const ValueCase cases[] = {
      {"default is null", DumpValue(), "null"},
      {"nullptr", nullptr, "null"},
      {"true", true, "true"},
      {"false", false, "false"},
      {"int", 3, "3"},
      {"negative int", -4, "-4"},
      {"zero is a number, not false", 0, "0"},
      {"int64 beyond a double's precision", std::int64_t{9007199254740993}, "9007199254740993"},
      {"smallest int64", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
      {"largest uint64", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
      {"size_t", std::size_t{52}, "52"},
      {"unsigned char is a number", static_cast<unsigned char>(200), "200"},
      {"whole double keeps its point", 3.0, "3.0"},
      {"double", 0.125, "0.125"},
      {"float widened as the JSON library widens it", 0.1f, "0.10000000149011612"},
      {"literal text", "stack 3", "\"stack 3\""},
      {"std::string", stdText, "\"std::string\""},
      {"string_view", std::string_view("view"), "\"view\""},
      {"empty text", "", "\"\""},
      {"unicode text stays UTF-8", "Kreuz \u2663 \u738b", "\"Kreuz \u2663 \u738b\""},
      {"quote and newline escaped", "a\"b\nc", "\"a\\\"b\\nc\""},
      {"empty object", DumpValue::object(), "{}"},
      {"empty array", DumpValue::array(), "[]"},
      {"array of a container", DumpValue::arrayOf(std::vector<int>{3, 1, 2}), "[3,1,2]"},
      {"array of an empty container", DumpValue::arrayOf(std::vector<double>{}), "[]"},
      {"an existing JSON value", nlohmann::json{{"x", 1}}, "{\"x\":1}"},
  };
  for (const auto& c : cases) EXPECT_EQ(printed(c.value), c.text) << c.what;
}

TEST(DumpValue, BuildsNestedObjectsAndArraysWithKeysInOrder) {
  DumpValue card = DumpValue::object().set("code", "h7").set("x", 12.5).set("face", true);
  DumpValue pile = DumpValue::array().push(card).push(DumpValue::object()).push(nullptr);
  DumpValue table;
  // pile is moved into the table and must not be read afterwards. table starts as null and becomes
  // an object at its first set.
  table.set("stack", std::move(pile)).set("columns", 8).set("bounds", DumpValue::array().push(1).push(2.5));
  // Keys print in alphabetical order, not in the order they were set: stack, columns, bounds comes
  // out as bounds, columns, stack. Array elements keep the order of the pushes.
  EXPECT_EQ(printed(table),
            R"({"bounds":[1,2.5],"columns":8,"stack":[{"code":"h7","face":true,"x":12.5},{},null]})");
}

TEST(DumpValue, NullBecomesWhatItIsFirstUsedAs) {
  DumpValue members, elements;
  members.set("a", 1);
  elements.push("a");
  EXPECT_EQ(printed(members), R"({"a":1})");
  EXPECT_EQ(printed(elements), R"(["a"])");
}

TEST(DumpValue, ASecondSetOfAKeyReplacesTheFirst) {
  // The replacement brings its own type: the first value alone would print as 0.0, the second is
  // an int and prints as 1.
  EXPECT_EQ(printed(DumpValue::object().set("alpha", 0.0).set("alpha", 1)), R"({"alpha":1})");
}

TEST(DumpValue, ACopyIsIndependentOfItsSource) {
  DumpValue spot = DumpValue::object().set("x", 1);
  DumpValue label = spot;
  label.set("text", "12:00");
  DumpValue assigned;
  assigned = spot;
  assigned.set("x", 2);
  // spot is printed after both copies were changed, so a copy that shared its members would show
  // "text" or x = 2 here.
  EXPECT_EQ(printed(spot), R"({"x":1})");
  EXPECT_EQ(printed(label), R"({"text":"12:00","x":1})");
  EXPECT_EQ(printed(assigned), R"({"x":2})");
}

TEST(DumpValue, SettingAMemberOfAnArrayThrowsAsTheJsonLibraryDoes) {
  DumpValue list = DumpValue::array();
  // Null turns into an object on set, but a value that is already an array keeps its kind and
  // refuses a key.
  EXPECT_THROW(list.set("x", 1), nlohmann::json::type_error);
}

}  // namespace
}  // namespace eng
