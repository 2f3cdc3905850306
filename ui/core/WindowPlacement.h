#pragma once
// Where a window of a given size goes when centred on a point and kept on one monitor's work
// area. Plain arithmetic, no window calls: the dialogs' placement and its tests share it.
namespace sky {

class WindowPlacement {
public:
    struct Area {
        int left, top, right, bottom;
    };
    struct Position {
        int x, y;
    };

    // The top-left corner of a width x height window centred on (centreX, centreY), moved just
    // enough to lie inside work. A window larger than work keeps its top-left corner inside, so
    // its caption and close button stay reachable.
    static Position CentreInside(int width, int height, int centreX, int centreY, const Area& work);
};

}  // namespace sky
