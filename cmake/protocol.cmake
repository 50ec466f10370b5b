# The message classes are headers, generated while configuring: no target has to wait for them, and an edit to the
# schema configures again by itself.

set(MIREL_PROTOCOL_GENERATOR ${PROJECT_SOURCE_DIR}/tools/generate_protocol.py)
file(GLOB schemas CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/protocol/schema/*.schema)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MIREL_PROTOCOL_GENERATOR} ${schemas})

execute_process(COMMAND ${Python3_EXECUTABLE} ${MIREL_PROTOCOL_GENERATOR} --output ${PROJECT_BINARY_DIR}/generated ${schemas}
                COMMAND_ERROR_IS_FATAL ANY)
