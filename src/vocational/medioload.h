#pragma once
// The files the intermediate vocational training screen needs when it is
// created. Its titles, their descriptions, the requirement lines and the
// title-at-place table come with the itineraries screen's list, the
// comarcas, the Madrid zones and the rewrite of the place tables with the
// higher screen's; both screens are created before this one, so each list
// runs here only while its screen does not exist.

namespace sendera {

bool loadIntermediateScreenFiles();

} // namespace sendera
