// For a mesh that is only measured, such as the head's mark points. No camera draws it.
{"name": "Avatar/Hidden", "passes": [{"manual": true}]}
---
#include "unlit.glsl"

#ifdef FRAGMENT
void main() {
    discard;
}
#endif
