#pragma once

// How long the device vibrates: 30, 100 or 500 ms.
enum class VibrateType {
    Short = 0,
    Medium = 1,
    Long = 2,
};
