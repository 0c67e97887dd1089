#pragma once
#include "engine/core/instance.h"

/** Level dressing: a bush that sits one depth behind where it was placed. */
class object276 final : public eng::Instance {
public:
    /** At creation: one depth further back. */
    void on_create() override;
};
