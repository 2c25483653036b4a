// The one exception the encoder throws: invalid input, named in one line.
#pragma once

#include <stdexcept>

namespace sprdll::encoder {

class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sprdll::encoder
