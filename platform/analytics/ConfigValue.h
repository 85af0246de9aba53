#pragma once
// One remote setting as read by the game: the value's text with typed readings and where
// it came from. Like the service it stands for, values are kept as text and converted on
// reading; a text that does not read as the asked type gives that type's zero.

#include <cstdint>
#include <string>

namespace qm {

/// Where a value came from.
enum class ValueSource {
    StaticValue,  ///< neither fetched nor defaulted: the type's zero
    RemoteValue,  ///< fetched and activated
    DefaultValue, ///< registered by the game as a default
};

class ConfigValue {
public:
    /// A static value (empty text).
    ConfigValue() = default;
    /// A value with its text and source.
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    /// True for "true", "1", "yes", "on" (any case); false otherwise.
    bool BooleanValue() const;
    /// The text read whole as a signed 64-bit integer ("3.0" reads 3); 0 when it is not a number or out of range.
    std::int64_t LongValue() const;
    /// The text read as a double; 0 when it is not a number.
    double DoubleValue() const;
    /// The text itself.
    const std::string& StringValue() const { return text_; }
    /// Where the value came from.
    ValueSource Source() const { return source_; }

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

/// The source's name, e.g. "RemoteValue".
const char* ValueSourceName(ValueSource source);

} // namespace qm
