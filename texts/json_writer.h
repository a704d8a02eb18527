// A small writer of indented JSON text: objects, arrays, strings, numbers and null.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tg::texts {

// Number text that reads back as the same double (shortest round-trip form); "null" for NaN and
// infinities, which JSON cannot hold.
std::string json_number(double value);

// A JSON string literal: quotes, backslashes and control characters escaped, other bytes (UTF-8)
// passed through.
std::string json_string(std::string_view text);

class JsonWriter {
  public:
    // An object or array opened "compact" is written on one line.
    void begin_object(bool compact = false);
    void end_object();
    void begin_array(bool compact = false);
    void end_array();
    // The key of the next member of the open object.
    void key(std::string_view name);
    void value(double number);
    void value(int number);
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void null();

    // The text written so far; complete once every object and array is closed.
    const std::string& text() const { return out_; }

  private:
    struct Level {
        bool compact = false;
        int members = 0;
    };
    void before_value();
    void open(char bracket, bool compact);
    void close(char bracket);
    void new_line();

    std::string out_;
    std::vector<Level> levels_;
    bool after_key_ = false;
};

}  // namespace tg::texts
