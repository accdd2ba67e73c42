#pragma once
// A minimal JSON writer: objects, arrays, strings and numbers printed with
// "%.17g" (null for a non-finite or undefined number).

#include <string>
#include <string_view>

namespace halfplane {

class JsonWriter {
public:
    void beginObject() { separate(); text_ += '{'; fresh_ = true; }
    void endObject() { text_ += '}'; fresh_ = false; }
    void beginArray() { separate(); text_ += '['; fresh_ = true; }
    void endArray() { text_ += ']'; fresh_ = false; }
    void key(std::string_view k) { separate(); string(k); text_ += ':'; fresh_ = true; }
    void value(double v);
    void value(bool v) { separate(); text_ += v ? "true" : "false"; }
    void value(int v) { separate(); text_ += std::to_string(v); }
    void value(std::string_view s) { separate(); string(s); }
    void null() { separate(); text_ += "null"; }

    const std::string& text() const { return text_; }

private:
    void separate()
    {
        if (!fresh_) text_ += ',';
        fresh_ = false;
    }
    void string(std::string_view s);
    std::string text_;
    bool fresh_ = true;
};

} // namespace halfplane
