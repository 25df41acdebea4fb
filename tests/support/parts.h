#pragma once

#include <gtest/gtest.h>

// Rows for the parts tables of the typed accessors, each checking that a part is there: a part
// fetched by a wrong type, or a data component asked for as an ability, shows as a null.
//
// DIORAMA_EXPECT_PART takes the rows X(Fetch, Name, Type) of an accessor's table and asks the
// accessor `parts` in scope for each; DIORAMA_EXPECT_HAS takes the rows X(Fetch, Type) of a
// builder's list and fetches each from the entity `cso` in scope.
#define DIORAMA_EXPECT_PART(Fetch, Name, Type) EXPECT_TRUE(parts.Name()) << #Name;
#define DIORAMA_EXPECT_HAS(Fetch, Type) EXPECT_TRUE(cso->Fetch<Type>()) << #Type;
