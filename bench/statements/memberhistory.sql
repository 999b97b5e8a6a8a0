-- The history of the member with the most loans, since the member joined (History > View for
-- member...).
.statement historyofmember_2 ?1=memNum ?2=memberJoined
