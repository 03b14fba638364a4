#pragma once
// Testing a program built on the library by its objects' names: start a scenario,
// script what a person does and what should be seen at each point, run the program's
// own main function on the headless display, and read the report.
//
//   diridodur::testing::start_scenario();
//   diridodur::testing::type_into("RED", "255");
//   diridodur::testing::expect_value("RGB", "255,0,0");
//   diridodur::testing::click("EXIT");
//   const auto result = diridodur::testing::run_app(my_app::run);
//   // result.ok(), result.exit_code, result.report()

#include "diridodur/diridodur.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/testing/by_name.h"
#include "diridodur/testing/scenario.h"
