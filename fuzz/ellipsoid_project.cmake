# Projection, drawing and hit testing of ellipsoids for any camera and part pose, finite or not.
tovik_fuzzer(ellipsoid_project ${CMAKE_SOURCE_DIR}/fuzz/ellipsoid_project.cpp tovik_body)
