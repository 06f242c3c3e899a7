/*
 * Three independent switches for accepting a tile on load, on edit or by hand; two sets are equal
 * when all three agree.
 */
#pragma once

// Which events accept a validation tile.
struct ValidationAcceptanceRules
{
    bool acceptedOnLoad = true;
    bool acceptedOnEdit = false;
    bool manualAccept = true;

    bool operator==(const ValidationAcceptanceRules &other) const
    {
        return acceptedOnLoad == other.acceptedOnLoad && acceptedOnEdit == other.acceptedOnEdit
            && manualAccept == other.manualAccept;
    }
};
