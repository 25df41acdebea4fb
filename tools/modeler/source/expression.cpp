/*
 * Evaluates an arithmetic expression while reading it, without building a tree. Each level of
 * precedence has a method that calls the next tighter one, from Comparison through Sum and Product
 * to Term, and brackets lead back to Comparison. They share `rest_`, the text still to be read,
 * which shrinks from the front as symbols are taken. Named values come from the caller's lookup,
 * and mistakes are thrown as ExpressionError.
 */
#include "modeler/source/expression.h"

#include <charconv>

#include "base/math.h"
#include "base/random.h"
#include "base/text.h"

namespace modeler {
namespace {

using namespace base;

struct Function {
    std::string_view name;
    std::size_t arguments;
    float (*call)(const float*);
};

// Angles are in degrees. `rand` is seeded with the bits of its argument, so even 1 and 1.5 give
// different seeds. A function of more than three arguments would also need a larger array in Call.
constexpr Function kFunctions[] = {
    {"sin", 1, [](const float* x) { return std::sin(glm::radians(x[0])); }},
    {"cos", 1, [](const float* x) { return std::cos(glm::radians(x[0])); }},
    {"abs", 1, [](const float* x) { return std::abs(x[0]); }},
    {"sqrt", 1, [](const float* x) { return std::sqrt(x[0]); }},
    {"floor", 1, [](const float* x) { return std::floor(x[0]); }},
    {"rand", 1, [](const float* x) { return Random(std::bit_cast<std::uint32_t>(x[0])).Value(); }},
    {"min", 2, [](const float* x) { return std::min(x[0], x[1]); }},
    {"max", 2, [](const float* x) { return std::max(x[0], x[1]); }},
    {"mix", 3, [](const float* x) { return LerpUnclamped(x[0], x[1], x[2]); }},
};

class Parser {
public:
    Parser(std::string_view text, const ValueLookup& lookup)
        : whole_(text), rest_(text), lookup_(lookup) {}

    float Whole() {
        const float value = Comparison();
        if (!IsBlank(rest_)) Fail();
        return value;
    }

private:
    [[noreturn]] void Fail() const {
        throw ExpressionError("cannot read \"{}\" from \"{}\" on", whole_, rest_);
    }

    // Drops leading blanks even when the symbol does not match. Term relies on this, since
    // from_chars does not skip blanks itself.
    bool Take(char symbol) {
        rest_ = Trim(rest_);
        if (!rest_.starts_with(symbol)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    float Until(char closer) {
        const float value = Comparison();
        if (!Take(closer)) Fail();
        return value;
    }

    float Comparison() {
        const float value = Sum();
        // Gives 1 or 0, so that a comparison can be used as a factor. Comparisons do not chain: "1
        // < 2 < 3" stops before the second sign, and Whole fails on the rest.
        if (Take('<')) return value < Sum();
        return Take('>') ? value > Sum() : value;
    }

    float Sum() {
        // Works from left to right, so "5 - 2 - 1" is 2.
        for (float value = Product();;) {
            if (Take('+')) {
                value += Product();
            } else if (Take('-')) {
                value -= Product();
            } else {
                return value;
            }
        }
    }

    float Product() {
        for (float value = Term();;) {
            if (Take('*')) {
                value *= Term();
            } else if (Take('/')) {
                value /= Term();
            } else if (Take('%')) {
                // The remainder has the sign of the left side: "-5 % 3" is -2.
                value = std::fmod(value, Term());
            } else {
                return value;
            }
        }
    }

    float Term() {
        if (Take('-')) return -Term();
        if (Take('(')) return Until(')');
        const auto inName = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
        if (!rest_.empty() && std::isalpha(static_cast<unsigned char>(rest_[0]))) {
            const std::string_view name(rest_.begin(), std::ranges::find_if_not(rest_, inName));
            rest_.remove_prefix(name.size());
            if (Take('(')) return Call(name);
            // What follows a name decides its meaning: a round bracket makes it a function, a
            // square one a value with an index, and anything else a plain value, looked up with no
            // index.
            return lookup_(name, Take('[') ? std::optional(Until(']')) : std::nullopt);
        }
        float value = 0;
        const auto [end, error] = std::from_chars(rest_.begin(), rest_.end(), value);
        if (error != std::errc()) Fail();
        rest_ = {end, rest_.end()};
        return value;
    }

    float Call(std::string_view name) {
        const auto function = std::ranges::find(kFunctions, name, &Function::name);
        if (function == std::end(kFunctions)) {
            throw ExpressionError("there is no function \"{}\"", name);
        }
        std::array<float, 3> arguments{};
        for (std::size_t index = 0; index < function->arguments; ++index) {
            // Expects a comma after each argument but the last, so too few or too many arguments
            // fail here: "min(1)" at the bracket, "sin(1, 2)" at the comma.
            arguments[index] = Until(index + 1 < function->arguments ? ',' : ')');
        }
        return function->call(arguments.data());
    }

    std::string_view whole_;
    std::string_view rest_;
    const ValueLookup& lookup_;
};

}  // namespace

float EvaluateExpression(std::string_view text, const ValueLookup& lookup) {
    return Parser(text, lookup).Whole();
}

}  // namespace modeler
