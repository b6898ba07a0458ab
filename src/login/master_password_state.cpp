#include "login/master_password_state.h"

namespace Login {

std::string masterPassword;
std::string masterPasswordLast;

}  // namespace Login
