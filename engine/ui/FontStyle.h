#pragma once
namespace engine {

// The face a text label is drawn in.
enum class FontStyle { Normal, Bold };

} // namespace engine
