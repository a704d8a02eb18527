#include "texts/json_writer.h"

#include <charconv>
#include <cmath>

namespace tg::texts {

std::string json_number(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string json_string(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += hex[(c >> 4) & 0xf];
                    out += hex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::new_line() {
    out_ += '\n';
    out_.append(2 * levels_.size(), ' ');
}

void JsonWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (level.members++ > 0) out_ += level.compact ? ", " : ",";
    if (!level.compact) new_line();
}

void JsonWriter::open(char bracket, bool compact) {
    before_value();
    out_ += bracket;
    // A compact level inside a compact level stays compact.
    levels_.push_back({compact || (!levels_.empty() && levels_.back().compact), 0});
}

void JsonWriter::close(char bracket) {
    const Level level = levels_.back();
    levels_.pop_back();
    if (!level.compact && level.members > 0) new_line();
    out_ += bracket;
}

void JsonWriter::begin_object(bool compact) {
    open('{', compact);
}
void JsonWriter::end_object() {
    close('}');
}
void JsonWriter::begin_array(bool compact) {
    open('[', compact);
}
void JsonWriter::end_array() {
    close(']');
}

void JsonWriter::key(std::string_view name) {
    before_value();
    out_ += json_string(name);
    out_ += ": ";
    after_key_ = true;
}

void JsonWriter::value(double number) {
    before_value();
    out_ += json_number(number);
}

void JsonWriter::value(int number) {
    before_value();
    out_ += std::to_string(number);
}

void JsonWriter::value(std::string_view text) {
    before_value();
    out_ += json_string(text);
}

void JsonWriter::null() {
    before_value();
    out_ += "null";
}

}  // namespace tg::texts
