#pragma once
// The JSON reader and writer for plain records. Objects keep their members in
// the order they were written. Parsing never throws: a text that does not
// parse yields a value whose is_discarded() is true.
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

inline Json ParseJson(const std::string& text) { return Json::parse(text, nullptr, false); }

// One line of JSON text. Bytes that are not UTF-8 (a stored text can hold
// anything) become U+FFFD instead of failing the whole line.
inline std::string JsonLine(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }
