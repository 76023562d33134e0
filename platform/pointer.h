#pragma once

namespace tolvane
{

/**
 * The one mouse-pointer state of the program, kept as at most one override
 * cursor: setting the hourglass twice does not stack, and Default removes it.
 */
enum class Pointer { Default, Arrow, Hourglass };

void setPointer(Pointer pointer);
Pointer currentPointer();

} // namespace tolvane
