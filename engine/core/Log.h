#pragma once
// The engine's log. Everything goes through spdlog so tests can silence or capture it.
#include <spdlog/spdlog.h>

namespace engine::log {
using spdlog::debug;
using spdlog::error;
using spdlog::info;
using spdlog::warn;
} // namespace engine::log
