#pragma once
// A record of one grid entry by id; kept for the save format's sake, nothing creates or reads it.
struct StudioGridData {
    int GridID = 0;
};
