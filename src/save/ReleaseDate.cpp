/*
 * Gives each data-update step its enumerator's name for display, and "UNKNOWN" for a number
 * outside the enum.
 */
#include "save/ReleaseDate.h"

const char* ReleaseDateName(ReleaseDate date)
{
    switch (date) {
    case ReleaseDate::UNVERSIONED: return "UNVERSIONED";
    case ReleaseDate::MARCH_2018: return "MARCH_2018";
    case ReleaseDate::MARCH_2018_161: return "MARCH_2018_161";
    case ReleaseDate::APRIL_2018_MISSIONS: return "APRIL_2018_MISSIONS";
    }
    return "UNKNOWN";
}
