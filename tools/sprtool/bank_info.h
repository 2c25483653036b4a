// What a bank holds, as JSON: for `info --json`, the text report of `info`
// and the index that `extract` writes beside the images.
#pragma once

#include <nlohmann/json.hpp>

#include "bank_file.h"

namespace sprtool {

nlohmann::json bank_json(const LoadedBank& bank);
std::string bank_text(const nlohmann::json& info);

}  // namespace sprtool
