#pragma once

// Windows of whole days around the issue date in which an event date may lie, by the
// position of the kind of date (Death, Funeral, Memorial Service, Cremation, Birth,
// Publication). Both limits are inclusive. Outside the hard window a record is refused;
// outside the usual window the indexer is asked whether the date is right.

struct TDayWindow
{
    int Lower;
    int Upper;
};

inline constexpr TDayWindow EventDateLimits[6] = {
    {-3660, 0},   // Death: up to ten years before, never after the issue
    {-366, 366},  // Funeral
    {-366, 366},  // Memorial Service
    {-366, 366},  // Cremation
    {-43830, 0},  // Birth: up to 120 years before
    {0, 0},       // Publication: the issue date itself
};

inline constexpr TDayWindow EventDateUsualLimits[6] = {
    {-32, -1},    // Death: in the month before the issue
    {-366, 366},  // Funeral
    {-366, 366},  // Memorial Service
    {-366, 366},  // Cremation
    {-43830, -1}, // Birth: before the issue day
    {0, 0},       // Publication
};
