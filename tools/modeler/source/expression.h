#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "base/error.h"

namespace modeler {

class ExpressionError : public base::Error {
public:
    using Error::Error;
};

/// Gives the value of "name" or "name[index]".
using ValueLookup = std::function<float(std::string_view name, std::optional<float> index)>;

/// Arithmetic with + - * / % < >, brackets, named values and a few functions; angles are degrees.
float EvaluateExpression(std::string_view text, const ValueLookup& lookup);

}  // namespace modeler
