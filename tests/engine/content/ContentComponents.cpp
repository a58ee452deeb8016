/*
 * Ties text names to data members of the probe components, which is how values from maps and
 * templates reach them. "mass" is bound in two classes, since a name belongs to its class.
 */
#include "engine/content/ContentTestSupport.h"

using namespace contenttest;

TD_COMPONENT(BodyProbe, Component) {
    f.field("size", &BodyProbe::size)
        .field("points", &BodyProbe::points)
        .field("mass", &BodyProbe::mass)
        .field("count", &BodyProbe::count)
        .field("flag", &BodyProbe::flag)
        .field("label", &BodyProbe::label)
        .field("tint", &BodyProbe::tint)
        .field("offset", &BodyProbe::offset)
        .field("target", &BodyProbe::target)
        .field("picture", &BodyProbe::picture)
        .field("next", &BodyProbe::next);
}
TD_COMPONENT(LinkProbe, Component) {
    f.field("body", &LinkProbe::body).field("targets", &LinkProbe::targets);
}
TD_COMPONENT(AltProbe, Component) {
    f.field("mass", &AltProbe::mass);
}
// Empty, as LifeProbe has no data members to bind.
TD_COMPONENT(LifeProbe, Component) {}
