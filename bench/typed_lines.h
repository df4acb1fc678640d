#pragma once

#include <array>
#include <string_view>

namespace skribal::bench {

// Lines of a broad transcription as they are typed, in the keyboard notation: mostly
// letters and spaces, with the schwa, wedge, open-o and ash keys, length marks, the
// diphthong keys that send sequences and a few diacritic keys. About 60 keys a line.
inline constexpr std::array<std::string_view, 8> kTypedLines = {
    "Dc nOT wInd c:nd Dc sqn wR dIspyUtIN wIC wOz Dc strONgR `p",
    "wEn c trAvlR kYm clON rAp:d In c wOrm klok~ Dey cgri:d Dat",
    "Dc wqn hu fRst sqkse:dId In mEIkIN Dc trAvlR teIk hIz klok ",
    "Of Sud bi k@nsIdRd strONgR Dan Di qDR. DEn Dc nOT wInd blu:",
    "wIT Ol hIz mYt, bqt Dc mOR hi blu: Dc mOR klousli dId Dc tr",
    "AvlR fOld hIz klok~ c:raWnd hIm; And qt lAst Dc nOT wInd gev",
    "qp Di ctEmpt. DEn Dc sqn SWn aWt wOrmli, And Imi:djctli Dc ",
    "trAvlR tUk Of hIz klok. And sou Dc nOT wInd wOz cblaIdZd tu",
};

} // namespace skribal::bench
