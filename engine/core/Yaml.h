#pragma once
// Reads YAML into the engine's data tree, keeping the line of every value.
#include <string>

#include "engine/core/Node.h"

namespace engine {

/// Parses YAML text; on failure returns false, says what in `error` and where in `errorLine` (1-based).
bool ParseYamlText(const std::string& text, Node& out, std::string& error, int* errorLine = nullptr);
/// Reads and parses a file.
bool ParseYamlFile(const std::string& fullPath, Node& out, std::string& error, int* errorLine = nullptr);

}  // namespace engine
