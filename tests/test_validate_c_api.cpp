// The validator's C entry point: result codes, group sizes, and the message
// always NUL-terminated within its capacity.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "sprdll/encoder/bank_encoder.h"
#include "sprdll_validate.h"

namespace {

using namespace sprdll::encoder;
using Bytes = std::vector<std::uint8_t>;

// One group of [1 x 1 sprite, empty element].
Bytes two_level_bank() {
    Sprite one = Sprite::blank(1, 1);
    one.pixels[0] = Pixel::opaque(0x1111);
    BankEncoder encoder({LineCoding::kFourKind, ColourSource::kDirect16, false, true});
    encoder.add_group({one, std::nullopt});
    return encoder.build();
}

struct Result {
    std::int32_t code;
    std::string message;
};

Result validate(const Bytes& bank, const std::uint32_t* sizes, std::uint32_t count) {
    char message[200];
    std::memset(message, 'x', sizeof message);
    const std::int32_t code =
        sprdll_validate_bank(bank.data(), bank.size(), sizes, count, message, sizeof message);
    return {code, message};
}

TEST(ValidateCApi, ResultCodes) {
    const Bytes bank = two_level_bank();
    const std::uint32_t sizes[] = {2};
    const std::uint32_t too_many[] = {2, 0};
    const Result valid = validate(bank, sizes, 1);
    EXPECT_EQ(valid.code, SPRDLL_BANK_VALID);
    EXPECT_EQ(valid.message, "");
    const Result unchecked = validate(bank, nullptr, 0);
    EXPECT_EQ(unchecked.code, SPRDLL_BANK_ELEMENTS_UNCHECKED);
    EXPECT_EQ(unchecked.message,
              "index, offset 0x8: elements of the 1 groups not checked: a sub-table holds no "
              "count, give the group sizes");
    const Result wrong = validate(bank, too_many, 2);
    EXPECT_EQ(wrong.code, SPRDLL_BANK_INVALID);
    EXPECT_EQ(wrong.message, "count, offset 0x4: sizes given for 2 groups, the bank has 1");
    // Sizes given for no group: the bank's one group is not covered.
    EXPECT_EQ(validate(bank, sizes, 0).code, SPRDLL_BANK_INVALID);
}

TEST(ValidateCApi, MessageCutToCapacity) {
    const Bytes bank(3, 0);  // "flags, offset 0x0: bank of 3 bytes has no flags word"
    char message[12];
    std::memset(message, 'x', sizeof message);
    EXPECT_EQ(sprdll_validate_bank(bank.data(), bank.size(), nullptr, 0, message, 8),
              SPRDLL_BANK_INVALID);
    EXPECT_EQ(std::string(message), "flags, ");
    EXPECT_EQ(message[8], 'x');  // nothing written past the capacity
    EXPECT_EQ(sprdll_validate_bank(bank.data(), bank.size(), nullptr, 0, message, 1),
              SPRDLL_BANK_INVALID);
    EXPECT_EQ(message[0], '\0');
    message[0] = 'x';
    EXPECT_EQ(sprdll_validate_bank(bank.data(), bank.size(), nullptr, 0, message, 0),
              SPRDLL_BANK_INVALID);
    EXPECT_EQ(message[0], 'x');
    EXPECT_EQ(sprdll_validate_bank(bank.data(), bank.size(), nullptr, 0, nullptr, 0),
              SPRDLL_BANK_INVALID);
}

}  // namespace
