/*
 * Builds the scaled view, reading the origin before inner is moved away.
 */
#include "runtime/display/ScaledPictureSource.h"

namespace rt {

ScaledPictureSource::ScaledPictureSource(PictureSourcePtr inner, double factor)
    : PictureSource(inner ? inner->origin() : std::string()), m_inner(std::move(inner)), m_factor(factor) {}

} // namespace rt
