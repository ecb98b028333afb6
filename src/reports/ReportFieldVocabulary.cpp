/*
 * Maps a numeric field type to the look a report field has: its kind, sample text, label, sizes,
 * heading and style flags. Two constant tables hold the looks, one for clip reports and one for
 * breakdown reports, and each lookup function reads its own table. A row has no key of its own:
 * its position is its identity, so type n sits at index n - 1 and the number at the end of each
 * row is that type. Rows must therefore not be reordered, removed or inserted in the middle, since
 * each later type would then get its neighbour's look. A number outside a table's range gives the
 * shared noField entry, so a lookup has a result for every input. The data is constant and the
 * functions keep no state, so calls may come in any order.
 */
#include "reports/ReportFieldVocabulary.h"

namespace {
// kind, sample, label, default size, minimum size, maximum height, heading, bold, leave blank if same,
// centred, right-aligned, design placeholder
// clang-format off
const ReportFieldLook completeClipFields[] = {
    {ReportFieldLook::Kind::Value, "Slate", "", {40, 12}, {40, 12}, 10000, "Slate", true, true, false, false, false}, // 1
    {ReportFieldLook::Kind::Value, "Take #", "", {40, 12}, {20, 12}, 10000, "Take #", false, false, true, false, false}, // 2
    {ReportFieldLook::Kind::Value, "Scene(s)", "", {72, 12}, {60, 12}, 10000, "Scene(s)", false, false, false, false, false}, // 3
    {ReportFieldLook::Kind::Labelled, "Scene(s)", "Scenes: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 4
    {ReportFieldLook::Kind::Value, "Shoot Day", "", {72, 12}, {60, 12}, 10000, "Day", false, false, false, false, false}, // 5
    {ReportFieldLook::Kind::Labelled, "Shoot Day", "Day: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 6
    {ReportFieldLook::Kind::Value, "Shot Description", "", {360, 12}, {72, 12}, 10000, "Description", false, true, false, false, false}, // 7
    {ReportFieldLook::Kind::Labelled, "Shot Description", "Description: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 8
    {ReportFieldLook::Kind::Value, "Editor Description", "", {360, 12}, {72, 12}, 10000, "Description", false, true, false, false, false}, // 9
    {ReportFieldLook::Kind::Labelled, "Editor Description", "Editor: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 10
    {ReportFieldLook::Kind::Value, "Camera Roll", "", {40, 12}, {20, 12}, 10000, "CR", false, false, true, false, false}, // 11
    {ReportFieldLook::Kind::Labelled, "Camera Roll", "CR: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 12
    {ReportFieldLook::Kind::Value, "Sound Roll", "", {40, 12}, {20, 12}, 10000, "SR", false, false, true, false, false}, // 13
    {ReportFieldLook::Kind::Labelled, "Sound Roll", "SR: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 14
    {ReportFieldLook::Kind::Value, "Clip #", "", {40, 12}, {20, 12}, 10000, "Clip #", false, false, true, false, false}, // 15
    {ReportFieldLook::Kind::Labelled, "Clip #", "Clip #: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 16
    {ReportFieldLook::Kind::Value, "Time", "", {40, 12}, {20, 12}, 10000, "Time", false, false, true, false, false}, // 17
    {ReportFieldLook::Kind::Labelled, "Time", "Time: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 18
    {ReportFieldLook::Kind::Value, "FAV", "", {40, 12}, {20, 12}, 10000, "FAV", false, false, true, false, false}, // 19
    {ReportFieldLook::Kind::Value, "Select Comments", "", {360, 12}, {72, 12}, 10000, "Comments", false, true, false, false, false}, // 20
    {ReportFieldLook::Kind::Labelled, "Select Comments", "Comments: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 21
    {ReportFieldLook::Kind::Value, "FAV/Select Comments", "", {360, 12}, {72, 12}, 10000, "Comments", false, true, false, false, false}, // 22
    {ReportFieldLook::Kind::Labelled, "FAV/Select Comments", "Comments: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 23
    {ReportFieldLook::Kind::Value, "Technical Comments", "", {360, 12}, {72, 12}, 10000, "Technical", false, true, false, false, false}, // 24
    {ReportFieldLook::Kind::Labelled, "Technical Comments", "Tech Comments: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 25
    {ReportFieldLook::Kind::Value, "Setup", "", {40, 12}, {20, 12}, 10000, "SU", false, false, true, false, false}, // 26
    {ReportFieldLook::Kind::Labelled, "Setup", "Setup: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 27
    {ReportFieldLook::Kind::Value, "Start Date/Time", "", {72, 12}, {60, 12}, 10000, "Start", false, false, false, false, false}, // 28
    {ReportFieldLook::Kind::Labelled, "Start Date/Time", "Start: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 29
    {ReportFieldLook::Kind::Value, "End Date/Time", "", {72, 12}, {60, 12}, 10000, "End", false, false, false, false, false}, // 30
    {ReportFieldLook::Kind::Labelled, "End Date/Time", "End: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 31
    {ReportFieldLook::Kind::Value, "Timecode In", "", {72, 12}, {60, 12}, 10000, "TC In", false, false, false, false, false}, // 32
    {ReportFieldLook::Kind::Labelled, "Timecode In", "Timecode In: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 33
    {ReportFieldLook::Kind::Value, "Timecode Out", "", {72, 12}, {60, 12}, 10000, "TC Out", false, false, false, false, false}, // 34
    {ReportFieldLook::Kind::Labelled, "Timecode Out", "Timecode Out: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 35
    {ReportFieldLook::Kind::Value, "Camera", "", {40, 12}, {20, 12}, 10000, "Cam", false, false, true, false, false}, // 36
    {ReportFieldLook::Kind::Labelled, "Camera", "Camera: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 37
    {ReportFieldLook::Kind::Value, "Camera Mode", "", {40, 12}, {20, 12}, 10000, "Mode", false, false, false, false, false}, // 38
    {ReportFieldLook::Kind::Labelled, "Camera Mode", "Mode: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 39
    {ReportFieldLook::Kind::Value, "Shot Look", "", {40, 12}, {20, 12}, 10000, "Look", false, false, false, false, false}, // 40
    {ReportFieldLook::Kind::Labelled, "Shot Look", "Shot Look: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 41
    {ReportFieldLook::Kind::Value, "Lens", "", {40, 12}, {20, 12}, 10000, "Lens", false, false, false, false, false}, // 42
    {ReportFieldLook::Kind::Labelled, "Lens", "Lens: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 43
    {ReportFieldLook::Kind::Value, "Filter", "", {40, 12}, {20, 12}, 10000, "Filter", false, false, false, false, false}, // 44
    {ReportFieldLook::Kind::Labelled, "Filter", "Filter: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 45
    {ReportFieldLook::Kind::Value, "F or T Stop", "", {40, 12}, {20, 12}, 10000, "T Stop", false, false, false, false, false}, // 46
    {ReportFieldLook::Kind::Labelled, "F or T Stop", "ForT Stop: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 47
    {ReportFieldLook::Kind::Value, "Lens Height", "", {40, 12}, {20, 12}, 10000, "LH", false, false, false, false, false}, // 48
    {ReportFieldLook::Kind::Labelled, "Lens Height", "Lens Height: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 49
    {ReportFieldLook::Kind::Value, "Distance", "", {40, 12}, {20, 12}, 10000, "Dist", false, false, false, false, false}, // 50
    {ReportFieldLook::Kind::Labelled, "Distance", "Distance: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 51
    {ReportFieldLook::Kind::Value, "Frame Rate", "", {40, 12}, {20, 12}, 10000, "FR", false, false, false, false, false}, // 52
    {ReportFieldLook::Kind::Labelled, "Frame Rate", "Frame Rate: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 53
    {ReportFieldLook::Kind::Value, "Shutter Angle", "", {40, 12}, {20, 12}, 10000, "Shutter", false, false, false, false, false}, // 54
    {ReportFieldLook::Kind::Labelled, "Shutter Angle", "Shutter: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 55
    {ReportFieldLook::Kind::Value, "Color Temp", "", {40, 12}, {20, 12}, 10000, "Temp", false, false, false, false, false}, // 56
    {ReportFieldLook::Kind::Labelled, "Color Temp", "Color Temp: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 57
    {ReportFieldLook::Kind::Value, "ISO", "", {40, 12}, {20, 12}, 10000, "ISO", false, false, false, false, false}, // 58
    {ReportFieldLook::Kind::Labelled, "ISO", "ISO: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 59
    {ReportFieldLook::Kind::Value, "Effects Notes", "", {360, 12}, {72, 12}, 10000, "Effects", false, true, false, false, false}, // 60
    {ReportFieldLook::Kind::Labelled, "Effects Notes", "Effects: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 61
    {ReportFieldLook::Kind::Value, "VFX", "", {110, 12}, {20, 12}, 10000, "VFX", false, false, false, false, false}, // 62
    {ReportFieldLook::Kind::LabelledMark, "X", "VFX: ", {200, 12}, {40, 12}, 10000, "", false, false, false, false, false}, // 63
    {ReportFieldLook::Kind::Value, "VFX Notes", "", {360, 12}, {72, 12}, 10000, "VFX Notes", false, true, false, false, false}, // 64
    {ReportFieldLook::Kind::Labelled, "VFX Notes", "VFX: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 65
    {ReportFieldLook::Kind::Value, "Interocular", "", {40, 12}, {20, 12}, 10000, "Interocular", false, false, false, false, false}, // 66
    {ReportFieldLook::Kind::Labelled, "Interocular", "Interocular: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 67
    {ReportFieldLook::Kind::Value, "Inclination", "", {40, 12}, {20, 12}, 10000, "Inclination", false, false, false, false, false}, // 68
    {ReportFieldLook::Kind::Labelled, "Inclination", "Inclination: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 69
    {ReportFieldLook::Kind::Value, "Tilt", "", {40, 12}, {20, 12}, 10000, "Tilt", false, false, false, false, false}, // 70
    {ReportFieldLook::Kind::Labelled, "Tilt", "Tilt: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 71
    {ReportFieldLook::Kind::Value, "GPS", "", {40, 12}, {20, 12}, 10000, "GPS", false, false, false, false, false}, // 72
    {ReportFieldLook::Kind::Labelled, "GPS", "GPS: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 73
    {ReportFieldLook::Kind::Value, "All Camera Info", "", {360, 12}, {72, 12}, 10000, "Camera Info", false, true, false, false, false}, // 74
    {ReportFieldLook::Kind::Labelled, "All Camera Info", "Camera: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 75
    {ReportFieldLook::Kind::Value, "All VFX Info", "", {360, 12}, {72, 12}, 10000, "VFX", false, true, false, false, false}, // 76
    {ReportFieldLook::Kind::Labelled, "All VFX Info", "VFX: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 77
    {ReportFieldLook::Kind::Photo, "", "", {139, 90}, {139, 90}, 90, "", false, false, false, false, true}, // 78
    {ReportFieldLook::Kind::Value, "Shoot Date", "", {72, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 79
    {ReportFieldLook::Kind::Labelled, "Shoot Date", "Date: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 80
    {ReportFieldLook::Kind::Value, "Unit", "", {72, 12}, {60, 12}, 10000, "Unit", false, false, false, false, false}, // 81
    {ReportFieldLook::Kind::Labelled, "Unit", "Unit: ", {200, 12}, {60, 12}, 10000, "", false, false, false, false, false}, // 82
    {ReportFieldLook::Kind::Value, "Tail Sticks", "", {110, 12}, {20, 12}, 10000, "TS", false, false, false, false, false}, // 83
    {ReportFieldLook::Kind::LabelledMark, "X", "Tail Sticks: ", {200, 12}, {40, 12}, 10000, "", false, false, false, false, false}, // 84
    {ReportFieldLook::Kind::PhotoTakeNumber, "", "Take #", {139, 102}, {139, 102}, 102, "", false, false, false, false, true}, // 85
};

// The numbering here is separate from the clip table: type 1 is "Scene" here and "Slate" there.
// Texts can't serve as keys, because rows 10 and 14 both have the sample "Time" and differ by
// label, and rows 27 and 29 are identical. Rows 28 and 30 have kind None and zero size but still
// take up a position; without row 28, "Remaining" at 29 would move to 28. Value rows leave the
// label empty and Labelled rows leave the heading empty. Row 1 is the only one that is bold,
// right-aligned and blanked when repeated. The last flag, design placeholder, is set on rows 17 to
// 23 and 26.
const ReportFieldLook breakdownFields[] = {
    {ReportFieldLook::Kind::Value, "Scene", "", {110, 12}, {40, 12}, 10000, "#", true, true, false, true, false}, // 1
    {ReportFieldLook::Kind::Value, "Scene Heading", "", {360, 12}, {110, 12}, 10000, "Set", false, false, false, false, false}, // 2
    {ReportFieldLook::Kind::Value, "Cont. Day", "", {110, 12}, {40, 12}, 10000, "Day", false, false, false, false, false}, // 3
    {ReportFieldLook::Kind::Labelled, "Day", "Cont. Day: ", {200, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 4
    {ReportFieldLook::Kind::Value, "Cont. Date", "", {110, 12}, {40, 12}, 10000, "Date", false, false, false, false, false}, // 5
    {ReportFieldLook::Kind::Labelled, "Date", "Cont. Date: ", {200, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 6
    {ReportFieldLook::Kind::Value, "Cont. Weekday", "", {110, 12}, {40, 12}, 10000, "Weekday", false, false, false, false, false}, // 7
    {ReportFieldLook::Kind::Labelled, "Weekday", "Cont. WD: ", {200, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 8
    {ReportFieldLook::Kind::Value, "Cont. Time", "", {110, 12}, {40, 12}, 10000, "Time", false, false, false, false, false}, // 9
    {ReportFieldLook::Kind::Labelled, "Time", "Cont. Time: ", {200, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 10
    {ReportFieldLook::Kind::Value, "Pages", "", {110, 12}, {20, 12}, 10000, "Pages", false, false, false, false, false}, // 11
    {ReportFieldLook::Kind::Labelled, "Pages", "Pages: ", {200, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 12
    {ReportFieldLook::Kind::Value, "ERT", "", {110, 12}, {20, 12}, 10000, "ERT", false, false, false, false, false}, // 13
    {ReportFieldLook::Kind::Labelled, "Time", "ERT: ", {200, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 14
    {ReportFieldLook::Kind::Value, "Slug", "", {360, 12}, {72, 12}, 10000, "Slug", false, false, false, false, false}, // 15
    {ReportFieldLook::Kind::Labelled, "Slug", "slug: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 16
    {ReportFieldLook::Kind::Labelled, "Extras Notes", "extras: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, true}, // 17
    {ReportFieldLook::Kind::Labelled, "Set Notes", "set: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, true}, // 18
    {ReportFieldLook::Kind::Labelled, "Effects Notes", "effects: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, true}, // 19
    {ReportFieldLook::Kind::Labelled, "Transition Notes", "transitions: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, true}, // 20
    {ReportFieldLook::Kind::Labelled, "Tracking Notes", "tracking: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, true}, // 21
    {ReportFieldLook::Kind::Labelled, "Editor Notes", "editor: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, true}, // 22
    {ReportFieldLook::Kind::Labelled, "Questions", "questions: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, true}, // 23
    {ReportFieldLook::Kind::Value, "Characters", "", {110, 12}, {40, 12}, 10000, "", false, false, false, false, false}, // 24
    {ReportFieldLook::Kind::Labelled, "Character Numbers", "characters: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, false}, // 25
    {ReportFieldLook::Kind::Labelled, "Breakdown Elements/Notes", "department title: ", {360, 12}, {110, 12}, 10000, "", false, false, false, false, true}, // 26
    {ReportFieldLook::Kind::Value,
     "Remaining",
     "",
     {110, 12},
     {20, 12},
     10000,
     "Rem",
     false,
     false,
     false,
     false,
     false},                                                                                             // 27
    {ReportFieldLook::Kind::None, "", "", {0, 0}, {0, 0}, 10000, "", false, false, false, false, false}, // 28
    {ReportFieldLook::Kind::Value,
     "Remaining",
     "",
     {110, 12},
     {20, 12},
     10000,
     "Rem",
     false,
     false,
     false,
     false,
     false},                                                                                             // 29
    {ReportFieldLook::Kind::None, "", "", {0, 0}, {0, 0}, 10000, "", false, false, false, false, false}, // 30
};

// clang-format on

const ReportFieldLook noField;
} // namespace

namespace ReportFieldVocabulary {
// Returns a reference into the clip table, so nothing is copied and the result stays valid until
// static objects are destroyed at program exit. Many fields come as a pair of neighbouring types,
// a Value with a column heading and a Labelled one with a text in front: type 11 has the heading
// "CR", type 12 the label "CR: ". Some break the pattern, such as 19, which has no labelled
// partner, and 63 and 84, which are LabelledMark with the sample "X". The photo types 78 and 85
// have equal default, minimum and maximum heights, 90 and 102, where the other rows allow up to
// 10000. The 12 extra in type 85 equals the height of a text row, and that type also carries the
// label "Take #".
const ReportFieldLook &completeClipField(qint64 type)
{
    // The range test has to come before the subtraction and the indexing: type 0 would otherwise
    // read index -1, and the lowest qint64 would overflow when 1 is taken off. The test uses the
    // full 64-bit value, so a huge number is not cut down to a small valid one. Type 63 passes and
    // reads index 62, the row labelled "VFX: ". The upper bound is a constant apart from the
    // array, whose length follows from its rows, so a new row goes at the end and the constant
    // grows with it; 85 rows need a count of 85. Both branches name existing const objects of the
    // same type, so the reference binds to one of them directly. A temporary in either branch
    // would leave the caller with a dangling reference.
    return type >= 1 && type <= completeClipFieldCount ? completeClipFields[type - 1] : noField;
}

// Works like completeClipField but on the breakdown table, so the caller must know which report a
// type number belongs to: the number 9 is valid in both and gives "Cont. Time" here but "Editor
// Description" there. A result of kind None can come from within the range as well, because types
// 28 and 30 are real rows with that kind. A caller that wants to skip empty fields should
// therefore look at the returned look and not just at whether the number is in range.
const ReportFieldLook &breakdownField(qint64 type)
{
    // Type 14 passes the test and reads index 13, the row with the label "ERT: ", while 0 and
    // negative numbers fail the first comparison and give noField. Type 28 passes too and returns
    // its own row, with zero sizes and a maximum height of 10000; noField is a different object
    // whose values come from the default construction of ReportFieldLook, so a change to those
    // defaults alters the out-of-range result but not rows 28 and 30. The count must match the 30
    // rows: a larger one would let the index run past the array, and a smaller one would turn the
    // last types into noField.
    return type >= 1 && type <= breakdownFieldCount ? breakdownFields[type - 1] : noField;
}
} // namespace ReportFieldVocabulary
