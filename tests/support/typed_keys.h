#pragma once

// The keys a user types and the codes the box must hold for each, written out here on
// their own, not read from the program's tables, so that a test compares the program with
// an independent account of what each key gives.

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <Qt>

namespace skribal::test {

// Typed code -> the codes inserted: a translated key, or a key that sends a sequence.
inline const QMap<int, QList<int>>& translatedKeys() {
    static const QMap<int, QList<int>> keys = {
        {'!', {151}},     {'#', {126}},         {'$', {37}},          {'&', {35}},
        {'\'', {166}},    {'(', {87}},          {')', {209}},         {'*', {45}},
        {'+', {32}},      {'-', {40}},          {'.', {165}},         {'/', {164}},
        {'0', {79}},      {'3', {206, 213}},    {'8', {123}},         {':', {249}},
        {';', {97}},      {'<', {43}},          {'=', {218}},         {'>', {170}},
        {'?', {47}},      {'@', {129}},         {'A', {81}},          {'B', {66}},
        {'C', {116, 83}}, {'F', {84}},          {'J', {100, 90}},     {'K', {184}},
        {'L', {196}},     {'M', {248}},         {'O', {141}},         {'P', {82}},
        {'R', {212}},     {'W', {65, 131, 85}}, {'Y', {65, 131, 73}}, {'\\', {141, 131, 73}},
        {'^', {53}},      {'_', {57}},          {'`', {72}},          {'a', {65}},
        {'c', {171}},     {'q', {195}},         {'y', {114, 220}},    {'|', {124}},
        {'}', {206}},     {'~', {41}},
    };
    return keys;
}

// Codes that pass unchanged when typed (unless a key above catches them first): the
// accepted set and the extra accepted codes.
inline const QSet<int>& acceptedCodes() {
    static const QSet<int> codes = {
        13, 32, 35, 37, 40, 41, 43, 45, 47, 53, 57, 65, 66, 68, 69, 72, 73, 76, 78, 81, 82, 83, 84,
        85, 87, 90, 97, 98, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 114,
        115, 116, 117, 118, 119, 120, 122, 124, 126, 129, 131, 141, 164, 165, 166, 170, 171, 184,
        195, 206, 209, 212, 213, 218, 224, 249,
        // Backspace, the editing chords Ctrl+C, V, X and Z, and two more letters.
        8, 3, 22, 24, 26, 219, 220};
    return codes;
}

// What typing one code gives: the codes inserted, or nothing with a refusal.
struct TypedOutcome {
    bool refused = false;
    QList<int> codes;
};

inline TypedOutcome typedOutcome(int code) {
    if (const auto it = translatedKeys().constFind(code); it != translatedKeys().cend())
        return {false, *it};
    if (acceptedCodes().contains(code))
        return {false, {code}};
    return {true, {}};
}

// The sequence keys whose letter a user types with Shift or with Caps Lock.
inline const QList<int>& shiftedSequenceKeys() {
    static const QList<int> keys = {'C', 'J', 'Y', 'W'};
    return keys;
}

} // namespace skribal::test
