#pragma once

// The unit of a notification's delay.
enum class TimeFrame { Hours = 0, Min = 1, Sec = 2 };
