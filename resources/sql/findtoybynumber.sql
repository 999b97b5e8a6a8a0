-- The toys in use (not written off) whose shown number starts like :pattern (upper case, its %
-- and _ escaped by a backslash), acquired on the day :acquired (an ISO date; '' for any day), in
-- toy-number order, at most :maxRows of them. A date stored with a time of day still falls on its
-- day (it sorts before the day followed by "~"). The matches are sorted after they are found.
select ToyNum, UserToyNum, Name, Branch, WrittenOff, DateWrittenOff
from Toys
where UserToyNum like :pattern escape '\'
  and coalesce(WrittenOff, 0) = 0
  and (:acquired = '' or (DateAcquired >= :acquired and DateAcquired < :acquired || '~'))
order by +ToyNum
limit :maxRows
