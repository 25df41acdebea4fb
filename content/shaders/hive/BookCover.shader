// The activity book's boards and paper edges: their vertex colours alone. It has no "_BaseMap", so
// the page pictures that the book sets on its pages' materials leave these alone.
{
  "name": "Hive/BookCover",
  "properties": {"_BaseColor": "#FFFFFF"},
  "passes": [{}]
}
---
#include "unlit.glsl"

#ifdef FRAGMENT
void main() {
    outColor = vColor * _BaseColor;
    outColor.a = 1.0;
}
#endif
