# The sound events' contact test of body parts: the ballroom tries every pair of balloon parts
# and every dog part against every balloon part each step.
tovik_bench(event_scheduler_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/event_scheduler_bench.cpp LIBS tovik_dog)
