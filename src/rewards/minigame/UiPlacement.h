#pragma once

class Transform;

// Moves `moved` so that its pivot sits on `onto`'s: in canvas space for UI objects (whatever
// their parents), in world space otherwise.
void MoveOnto(Transform& moved, const Transform& onto);
